// A headless world with flat ground, the shipped horse and riding player prefabs and a follow
// camera, for the horse kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/character_control.h"
#include "kits/controller/follow_camera.h"
#include "kits/controller/third_person_character.h"
#include "kits/horse/horse.h"
#include "kits/horse/horse_rider.h"
#include "kits/horse/register_horse_types.h"
#include "tests/kits/controller/environment_box.h"

namespace kits::test {

// The path is set before the world exists, because the fixture hands these options to the world's
// constructor. The /= adds "assets" as a folder below the source directory.
inline engine::WorldOptions HorseWorldOptions() {
    engine::WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR;
    options.assetsDir /= "assets";
    return options;
}

// The horse faces +z at the origin with the player 2 units to its side, so a test can read
// distances straight from world coordinates.
class HorseWorld : public ::testing::Test {
  protected:
    HorseWorld() : world(HorseWorldOptions()) {
        engine::RegisterEngineTypes();
        RegisterHorseTypes();
        engine::AddDefaultSystems(world);
        // One unit thick and centred at y = -0.5, so its top lies at y = 0, the height at which
        // the horse and the player are spawned.
        AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        horse = Spawn("prefabs/characters/horse.prefab.json", {0, 0, 0}).GetComponent<Horse>();
        playerObject = &Spawn("prefabs/characters/player_riding.prefab.json", {-2, 0, 0});
        rider = playerObject->GetComponent<HorseRider>();
        // Tests mount when they mean to.
        rider->mountOnStart = false;
        engine::Object& camera = Spawn("prefabs/cameras/follow_camera.prefab.json", {-2, 2, -5});
        followCamera = camera.GetComponent<FollowCamera>();
        followCamera->SetTarget(playerObject);
    }

    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation at all.
    engine::Object& Spawn(const char* prefab, glm::vec3 at) {
        engine::AssetRef<engine::Prefab> ref(prefab, &world.GetAssets());
        return world.Instantiate(ref, at, glm::quat(1, 0, 0, 0));
    }
    engine::Object& AddBox(const char* name, glm::vec3 position, glm::vec3 size) {
        return AddEnvironmentBox(world, name, position, size).GetGameObject();
    }

    CharacterControl& PlayerControl() { return *playerObject->GetComponent<CharacterControl>(); }
    CharacterControl& HorseControl() { return *horse->GetComponent<CharacterControl>(); }
    glm::vec3 PlayerPosition() const { return playerObject->GetTransform().GetPosition(); }
    glm::vec3 HorsePosition() const { return horse->GetTransform().GetPosition(); }
    engine::CharacterController& PlayerCapsule() {
        return *playerObject->GetComponent<engine::CharacterController>();
    }
    engine::Animator& PlayerFigure() {
        return *playerObject->GetComponentInChildren<engine::Animator>(true);
    }

    // Writes `intent` to the player before every frame for `seconds` (presses go in with the
    // first frame only). `each` runs after every frame.
    template <class Each>
    void Hold(ControlIntent intent, double seconds, Each each) {
        // Sixty frames a second, rounded to the nearest: 0.1 s gives 6 frames and 1.5 s gives 90.
        // Under 1/120 s the count is zero, so nothing is written and `each` does not run.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            PlayerControl().Write(intent);
            // `intent` is a copy, so clearing it leaves the caller's own intact. Move and sprint
            // stay set and are written again every frame, as a held stick would be.
            intent.jump = intent.lightAttack = intent.heavyAttack = intent.mount = false;
            world.Step();
            each();
        }
    }
    void Hold(ControlIntent intent, double seconds) {
        Hold(intent, seconds, [] {});
    }
    // Leaves the presses alone, so a test adds its own on top, as with `leap.jump = true` before a
    // Hold.
    static ControlIntent Stick(float x, float z, bool sprint = false) {
        ControlIntent intent;
        intent.move = {x, z};
        intent.sprint = sprint;
        return intent;
    }
    static ControlIntent MountPress() {
        ControlIntent intent;
        intent.mount = true;
        return intent;
    }

    // The world is declared first, so it is built before the constructor body fills the pointers
    // below. Those are plain pointers to objects living in the world, and a test that destroys one
    // must not use its pointer afterwards.
    engine::World world;
    Horse* horse = nullptr;
    engine::Object* playerObject = nullptr;
    HorseRider* rider = nullptr;
    FollowCamera* followCamera = nullptr;
};

}  // namespace kits::test
