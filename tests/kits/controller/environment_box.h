// A static box on the environment layer: the ground, walls and ledges of the kits' test worlds.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"

namespace kits::test {

inline engine::BoxCollider& AddEnvironmentBox(engine::World& world, const std::string& name,
                                              glm::vec3 center, glm::vec3 size) {
    engine::Object& object = world.CreateObject(name);
    object.GetTransform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
    box.layer = engine::Layers::Environment;
    return box;
}

}  // namespace kits::test
