// A headless world for AI fighters: physics for sight and walls, optional navigation, and a
// stand-in body that carries out the intent (walks, sprints, turns to face) and counts the
// presses, so the AI is judged by what it asks its body to do.
#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/ai/attack_coordinator.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/register_controller_types.h"
#include "tests/kits/controller/environment_box.h"

namespace kits::ai_test {

// Walks at 4 m/s (6 sprinting), slides along walls and faces where it is told to.
class StandInBody : public engine::Component, public IntentReader {
  public:
    float speed = 4;
    int lightPresses = 0;
    int heavyPresses = 0;
    int firePresses = 0;
    bool blocked = false;

    int StepOrder() const override { return kMovesBody; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests&, float dt) override {
        lightPresses += intent.lightAttack;
        heavyPresses += intent.heavyAttack;
        firePresses += intent.fire;
        blocked = blocked || intent.block;
        float pace = intent.sprint ? speed * 1.5f : speed;
        glm::vec3 motion(intent.move.x * pace * dt, 0, intent.move.y * pace * dt);
        if (auto* capsule = GetComponent<engine::CharacterController>()) {
            capsule->Move(motion);
        } else {
            GetTransform().SetPosition(GetTransform().GetPosition() + motion);
        }
        glm::vec3 face = intent.aimDirection;
        if (glm::length(glm::vec2(face.x, face.z)) < 1e-3f) face = motion;
        face.y = 0;
        if (glm::length(face) > 1e-4f) {
            GetTransform().LookAt(GetTransform().GetPosition() + glm::normalize(face));
        }
    }
};

class AIWorld : public ::testing::Test {
  protected:
    AIWorld() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        world.AddSystem<engine::PhysicsSystem>();
    }

    // A body standing at `position` facing `facing` (ground direction), on `team`.
    engine::Object& Body(const char* name, glm::vec3 position, Team team,
                         glm::vec3 facing = {0, 0, 1}) {
        engine::Object& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(position + facing);
        auto& capsule = object.AddComponent<engine::CharacterController>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        capsule.layer = team == Team::Player ? engine::Layers::Player : engine::Layers::Enemy;
        // Fighters pass through one another here; only the walls stop them.
        capsule.collisionMask = engine::LayerBit(engine::Layers::Environment);
        object.AddComponent<CharacterControl>();
        object.AddComponent<Health>().team = team;
        object.AddComponent<StandInBody>();
        return object;
    }
    engine::Object& Player(glm::vec3 position, glm::vec3 facing = {0, 0, 1}) {
        engine::Object& player = Body("Player", position, Team::Player, facing);
        player.SetTag("Player");
        return player;
    }
    AIFighter& Fighter(const char* name, glm::vec3 position, Team team = Team::Enemy,
                       glm::vec3 facing = {0, 0, 1}) {
        return Body(name, position, team, facing).AddComponent<AIFighter>();
    }
    // A 3 m wall on the environment layer, centred at `center` on the ground.
    engine::BoxCollider& Wall(glm::vec3 center, glm::vec3 size) {
        return test::AddEnvironmentBox(world, "Wall", center + glm::vec3(0, size.y * 0.5f, 0),
                                       size);
    }
    void Floor(float size) {
        test::AddEnvironmentBox(world, "Floor", {0, -0.5f, 0}, {size, 1, size});
    }
    static StandInBody& BodyOf(engine::Component& c) { return *c.GetComponent<StandInBody>(); }
    static StandInBody& BodyOf(engine::Object& o) { return *o.GetComponent<StandInBody>(); }
    static float Apart(const engine::Object& a, const engine::Object& b) {
        return GroundDistance(a.GetTransform().GetPosition(), b.GetTransform().GetPosition());
    }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Step();
            if (done()) return true;
        }
        return false;
    }

    engine::World world;
};

}  // namespace kits::ai_test
