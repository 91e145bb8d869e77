/*
 * Shared base for tests that need a running physics world. The fixture registers the physics
 * types, adds the default systems, and offers helpers to place objects and give them colliders.
 * Tests usually place objects, adjust the returned references, then call Settle or query Physics()
 * directly. ContactLog, added to an object, records its contact callbacks in order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/default_systems.h"

namespace engine::test {

// Writes every contact callback it gets as "<Hook> <other object's name>".
class ContactLog : public Component {
  public:
    // In the order the callbacks arrive, so tests can compare the whole sequence.
    std::vector<std::string> events;

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collider& other) override { Note("CollisionEnter", other); }
    void OnCollisionExit(Collider& other) override { Note("CollisionExit", other); }

  private:
    void Note(const char* hook, Collider& other) {
        events.push_back(std::string(hook) + " " + other.GetGameObject().GetName());
    }
};

using Events = std::vector<std::string>;

class PhysicsWorldTest : public testing::Test {
  protected:
    PhysicsWorldTest() {
        // The test library builds a new fixture for each test, so this runs many times in one
        // process.
        RegisterPhysicsTypes();
        AddDefaultSystems(world);
    }

    // Dereferences the pointer unchecked, relying on AddDefaultSystems having added the system.
    PhysicsSystem& Physics() { return *world.GetSystem<PhysicsSystem>(); }

    // Enough frames for at least one fixed step at any frame length.
    void Settle() { world.RunFrames(3); }

    Object& Place(const std::string& name, glm::vec3 position, glm::vec3 eulerDeg = {}) {
        Object& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(eulerDeg);
        return o;
    }
    // The size is the full edge length, unlike the half extents of the Box shape helper: size 1 at
    // z = 5 has its near face at 4.5.
    BoxCollider& AddBox(Object& o, glm::vec3 size, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    SphereCollider& AddSphere(Object& o, float radius, bool trigger = false) {
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    // Constructed before the constructor's body, so derived fixtures can place objects in their
    // own constructors.
    World world;
};

}  // namespace engine::test
