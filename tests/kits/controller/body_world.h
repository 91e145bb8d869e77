// A headless world with flat ground and one character body on it (controller capsule, control,
// health, stamina, movement), for the tests of the character kit's body, input and camera.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/stamina.h"
#include "kits/controller/third_person_character.h"
#include "tests/kits/controller/environment_box.h"

namespace kits::test {

class BodyWorld : public ::testing::Test {
  protected:
    // The world and the body object exist before this runs, through their member initialisers; the
    // engine and kit types are registered here before the first component is added.
    explicit BodyWorld(engine::WorldOptions options = Options()) : world(std::move(options)) {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        engine::AddDefaultSystems(world);
        // Centred half a unit down and one unit thick, so its top face lies at y = 0.
        AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
        // Lasts until the constructor returns, so the body's components start together, with the
        // capsule's size and the team already set.
        auto hold = world.SuspendLifecycle();
        auto& capsule = body.AddComponent<engine::CharacterController>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        // Half the height, which puts the capsule's foot at the object's origin: 0.9 - 1.8 / 2 =
        // 0.
        capsule.center = {0, 0.9f, 0};
        capsule.layer = engine::Layers::Player;
        body.AddComponent<CharacterControl>();
        health = &body.AddComponent<Health>();
        health->team = Team::Player;
        stamina = &body.AddComponent<Stamina>();
        character = &body.AddComponent<ThirdPersonCharacter>();
    }

    engine::Object& AddBox(const char* name, glm::vec3 position, glm::vec3 size) {
        return AddEnvironmentBox(world, name, position, size).GetGameObject();
    }

    CharacterControl& Control() { return *body.GetComponent<CharacterControl>(); }
    glm::vec3 Position() const { return body.GetTransform().GetPosition(); }

    // Holds `intent` for `seconds` of frames (presses go in with the first frame only).
    void Hold(ControlIntent intent, double seconds) {
        // Frames of 1/60 s. The added half rounds to the nearest count, so 0.2 s gives 12 frames
        // even if the product lands just under 12.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Control().Write(intent);
            intent.jump = intent.lightAttack = intent.heavyAttack = false;
            world.Step();
        }
    }

    // The two parts of move are world x and z here: Moving(0, 1) walks towards +Z, Moving(1, 0)
    // towards +X.
    static ControlIntent Moving(float x, float z) {
        ControlIntent intent;
        intent.move = {x, z};
        return intent;
    }

    // Static because it serves as the constructor's default argument, when there is no fixture
    // object yet to call it on.
    static engine::WorldOptions Options() {
        engine::WorldOptions options;
        options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
        return options;
    }

    // Must stay above body, whose initialiser creates an object in this world.
    engine::World world;
    engine::Object& body = world.CreateObject("Body");
    Health* health = nullptr;
    Stamina* stamina = nullptr;
    ThirdPersonCharacter* character = nullptr;
};

}  // namespace kits::test
