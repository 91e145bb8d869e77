// A headless world for the presentation components: the core test world plus helpers to make
// plain objects where a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "temp_dir.h"

namespace game::testing {

class PresentationTest : public ::testing::Test {
  protected:
    engine::Object& Place(const std::string& name, glm::vec3 position = {0, 0, 0}) {
        engine::Object& object = world->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    TempDir dir;
    CoreWorld world{dir.Path()};
};

}  // namespace game::testing
