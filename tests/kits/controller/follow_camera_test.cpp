/*
 * Runs the follow camera in a world with one target and one lens object and checks where the lens
 * ends up when the view is turned, walled in, aimed, zoomed or shaken. The shared fixture steps
 * the world once, so the camera has already found its target when a test begins. A test then sets
 * an input axis, writes an intent or calls the camera, steps the world to let it act, and reads
 * the lens position, field of view or distance. Changes that ease in are given a second or more of
 * world time before they are measured.
 */
#include "kits/controller/follow_camera.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/camera_shake.h"
#include "kits/controller/character_control.h"
#include "kits/controller/player_input.h"
#include "kits/controller/register_controller_types.h"
#include "tests/kits/controller/environment_box.h"

namespace kits::test {
namespace {

class FollowCameraTest : public ::testing::Test {
  protected:
    // Types are registered before systems and components are added. The tag is set before the
    // first step because the camera is given no target and has to find the player itself. The
    // field of view of 55 is the resting value that the aiming test expects to come back.
    FollowCameraTest() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        engine::AddDefaultSystems(world);
        target.SetTag("Player");
        target.AddComponent<CharacterControl>();
        camera = &lens.AddComponent<engine::Camera>();
        camera->fieldOfView = 55;
        follow = &lens.AddComponent<FollowCamera>();
        world.Step();
    }

    // Static because it is called to build the world member, before the fixture itself is
    // complete. The absolute assets path makes the tests independent of the working directory.
    static engine::WorldOptions Options() {
        engine::WorldOptions options;
        options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
        return options;
    }

    void AddWall(glm::vec3 position, glm::vec3 size) {
        AddEnvironmentBox(world, "Wall", position, size);
    }

    // Turns the view by a mouse flick of `degrees` of yaw and `tilt` of pitch.
    void Look(float degrees, float tilt = 0) {
        // Dividing by the sensitivity cancels the camera's own scaling, so the arguments are real
        // degrees: at a sensitivity of 2, Look(90) sets the axis to 45. Pitch runs against the
        // mouse's Y axis, hence the minus sign.
        auto& input = engine::InputSystem::Of(world);
        input.SetAxis("Mouse X", degrees / follow->sensitivity);
        input.SetAxis("Mouse Y", -tilt / follow->sensitivity);
        world.Step();
        // An axis keeps its value until it is set again, so without the reset the next step would
        // turn the view once more.
        input.SetAxis("Mouse X", 0);
        input.SetAxis("Mouse Y", 0);
    }

    glm::vec3 Lens() const { return lens.GetTransform().GetPosition(); }
    // The pivot above the target's feet that the view turns about; the wall test draws its line of
    // sight from here.
    glm::vec3 Head() const {
        return target.GetTransform().GetPosition() + glm::vec3(0, follow->pivotHeight, 0);
    }

    // The order of these members matters: the world must exist before the two objects are created
    // in it, and all three before the constructor body uses them.
    engine::World world{Options()};
    engine::Object& target = world.CreateObject("Target");
    engine::Object& lens = world.CreateObject("Lens");
    engine::Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, FindsThePlayerAndStartsBehindIt) {
    EXPECT_EQ(follow->target.Get(), &target);
    // The view starts pitched 12 degrees down, so the horizontal part of the distance is its
    // cosine: 4 m back would put the lens at z = -3.91.
    EXPECT_NEAR(Lens().z, -follow->distance * std::cos(glm::radians(12.0f)), 0.05);
    EXPECT_NEAR(Lens().x, 0, 1e-3);
    EXPECT_GT(Lens().y, Head().y) << "looks down a little";
}

TEST_F(FollowCameraTest, SetTargetPutsTheViewBehindTheNewTarget) {
    engine::Object& other = world.CreateObject("Other");
    other.GetTransform().SetPosition({10, 0, 0});
    // Yaw 90 faces the new target along +x, so behind it means a smaller x with z unchanged.
    other.GetTransform().SetEulerAngles({0, 90, 0});
    follow->SetTarget(&other);
    world.Step();
    EXPECT_LT(Lens().x, 10 - 3);
    EXPECT_NEAR(Lens().z, 0, 1e-3);
    EXPECT_NEAR(lens.GetTransform().Forward().x, std::cos(glm::radians(12.0f)), 0.01);
}

TEST_F(FollowCameraTest, OrbitsWithTheMouseWithinThePitchLimits) {
    Look(90);
    EXPECT_NEAR(follow->GetYaw(), 90, 1e-3);
    EXPECT_LT(Lens().x, -3) << "behind a target seen looking east";
    // 500 degrees is far past either limit, so the result must be the limit exactly, not something
    // near it.
    Look(0, 500);
    EXPECT_EQ(follow->GetPitch(), follow->maxPitch);
    Look(0, -500);
    EXPECT_EQ(follow->GetPitch(), follow->minPitch);
}

struct Room {
    const char* name;
    float half;     // half width of the walled room around the target
    float ceiling;  // height of a ceiling above the floor, 0 for none
};

class WallTest : public FollowCameraTest, public ::testing::WithParamInterface<Room> {};

TEST_P(WallTest, TheLensNeverEndsInsideOrBeyondAWall) {
    const Room& room = GetParam();
    // Each wall is 0.5 m thick, so the extra 0.25 puts its inner face exactly at the half width:
    // for 1.2 the centre is at 1.45 and the face at 1.2. The ceiling's underside is placed the
    // same way.
    AddWall({room.half + 0.25f, 2, 0}, {0.5f, 4, 20});
    AddWall({-room.half - 0.25f, 2, 0}, {0.5f, 4, 20});
    AddWall({0, 2, room.half + 0.25f}, {20, 4, 0.5f});
    AddWall({0, 2, -room.half - 0.25f}, {20, 4, 0.5f});
    if (room.ceiling > 0) AddWall({0, room.ceiling + 0.25f, 0}, {20, 0.5f, 20});
    auto* physics = world.GetSystem<engine::PhysicsSystem>();
    for (float pitch : {-30.0f, 10.0f, 60.0f}) {
        // Look() turns by a difference, so the present pitch is subtracted to reach an absolute
        // one: from 12 to -30 is a tilt of -42.
        Look(0, pitch - follow->GetPitch());
        // 36 turns of 10 degrees make a full circle, so straight walls and corners are both met at
        // each pitch.
        for (int turn = 0; turn < 36; ++turn) {
            Look(10);
            world.RunFrames(2);
            engine::RaycastHit hit;
            // Two checks are needed: the line finds a wall between head and lens, while the small
            // sphere finds a lens that sits in a wall or touches its face.
            EXPECT_FALSE(physics->Linecast(Head(), Lens(), hit))
                << "wall between head and lens at yaw " << follow->GetYaw() << " pitch " << pitch;
            EXPECT_TRUE(physics->OverlapSphere(Lens(), camera->nearClipPlane * 0.5f).empty())
                << "lens in a wall at yaw " << follow->GetYaw() << " pitch " << pitch;
        }
    }
}

// The name of each room becomes part of its test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Rooms, WallTest,
                         ::testing::Values(Room{"Cell", 1.2f, 0}, Room{"Corridor", 2.5f, 0},
                                           Room{"LowVault", 2.0f, 2.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowCameraTest, EasesBackOutOnceTheWallIsGone) {
    // The wall's near face is at z = -2, which forces the lens in to less than 2 m.
    AddWall({0, 2, -2.25f}, {6, 4, 0.5f});
    world.RunFrames(5);
    EXPECT_LT(follow->CurrentDistance(), 2.0f);
    world.DestroyImmediate(*world.Find("Wall"));
    world.RunFrames(2);
    EXPECT_LT(follow->CurrentDistance(), 2.5f) << "does not jump back";
    world.RunSeconds(3);
    EXPECT_NEAR(follow->CurrentDistance(), follow->distance, 0.05);
}

TEST_F(FollowCameraTest, AimingClosesInOverTheShoulderWithANarrowerView) {
    ControlIntent aim;
    aim.aim = true;
    // The intent is written anew before each step, as a held button would do. Ninety frames of
    // 1/60 s give the view 1.5 s to settle.
    for (int i = 0; i < 90; ++i) {
        target.GetComponent<CharacterControl>()->Write(aim);
        world.Step();
    }
    EXPECT_NEAR(camera->fieldOfView, follow->aimFieldOfView, 0.5);
    EXPECT_NEAR(follow->CurrentDistance(), follow->aimDistance, 0.05);
    EXPECT_GT(Lens().x, follow->aimShoulder * 0.9f) << "over the right shoulder";
    for (int i = 0; i < 90; ++i) {
        target.GetComponent<CharacterControl>()->Write(ControlIntent{});
        world.Step();
    }
    EXPECT_NEAR(camera->fieldOfView, 55, 0.5);
}

TEST_F(FollowCameraTest, StandsFartherBackWhileRiding) {
    follow->SetRiding(true);
    world.RunSeconds(3);
    EXPECT_NEAR(follow->CurrentDistance(), follow->ridingDistance, 0.05);
}

TEST_F(FollowCameraTest, TheScrollWheelZoomsWithinItsLimits) {
    // The wheel reaches the camera through the player's input, so this test needs the component
    // and its bindings file from the assets.
    auto& input = target.AddComponent<PlayerInput>();
    input.bindings =
        engine::AssetRef<InputBindings>("data/input_bindings.json", &world.GetAssets());
    input.lockCursor = false;
    auto& devices = engine::InputSystem::Of(world);
    // One notch lasting a single step, then back to zero; left set, it would zoom again on each
    // step.
    devices.SetAxis("Mouse ScrollWheel", 1);
    world.Step();
    devices.SetAxis("Mouse ScrollWheel", 0);
    world.RunSeconds(2);
    EXPECT_NEAR(follow->CurrentDistance(), follow->distance - follow->zoomStep, 0.05);
    // A hundred notches outward overshoot by far, so the distance must stop at the maximum.
    devices.SetAxis("Mouse ScrollWheel", -100);
    world.Step();
    devices.SetAxis("Mouse ScrollWheel", 0);
    world.RunSeconds(3);
    EXPECT_NEAR(follow->CurrentDistance(), follow->maxDistance, 0.05);
}

TEST_F(FollowCameraTest, AShakeIsFeltByDistanceAndDiesAway) {
    world.RunFrames(5);
    // The resting position from which both shakes are measured; nothing else moves the view in
    // this test.
    glm::vec3 rest = Lens();
    CameraShakeEvent().Raise(Lens() + glm::vec3(follow->shakeRange + 5, 0, 0), 1);
    world.RunFrames(3);
    EXPECT_NEAR(glm::length(Lens() - rest), 0, 1e-4) << "too far away to feel";
    CameraShakeEvent().Raise(Lens(), 1);
    // A shake swings back and forth and may pass close to rest in any one frame, so the largest
    // offset of 20 frames is taken.
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        largest = std::max(largest, glm::length(Lens() - rest));
    }
    EXPECT_GT(largest, 0.05f);
    world.RunSeconds(2);
    // The lens must return to the very same place, which shows that the shake leaves no lasting
    // drift in the view.
    EXPECT_NEAR(glm::length(Lens() - rest), 0, 1e-4);
}

}  // namespace
}  // namespace kits::test
