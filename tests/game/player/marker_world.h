// A headless world with flat ground, a player body that walks by real character moves and carries
// the lock-on, and helpers for enemies with their markers and zones, for the targeting and map
// marker tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "core_world.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "kits/controller/health.h"
#include "kits/controller/lock_on_targeting.h"
#include "temp_dir.h"

namespace game::testing {

class MarkerTest : public ::testing::Test {
  protected:
    MarkerTest();

    // A body tagged as given, on the player layer, standing at `position` and facing +Z.
    engine::CharacterController& Body(const std::string& name, const std::string& tag,
                                      glm::vec3 position);
    // An enemy capsule with health; its root is returned.
    engine::Object& Enemy(const std::string& name, glm::vec3 position);
    // A trigger box of the trigger layer.
    engine::Object& Zone(const std::string& name, glm::vec3 center, glm::vec3 size);

    // Walks `body` in a straight line to `to` at walking pace by character moves, a frame at a
    // time.
    void Walk(engine::CharacterController& body, glm::vec3 to);
    void Walk(glm::vec3 to) { Walk(*player, to); }

    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::CharacterController* player = nullptr;
    kits::LockOnTargeting* lockOn = nullptr;
};

}  // namespace game::testing
