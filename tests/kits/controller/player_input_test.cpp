/*
 * Feeds keys, axes and virtual buttons into the input devices and checks the intent that the
 * body's control took in, or in some cases the movement that follows. A tap is written before a
 * frame and may show up in the intent of a later step, so the tests either run a few frames or
 * look at step after step until it appears. The fixture sets a main camera behind the body,
 * because movement and aim are turned by the view. Parameterised suites cover the bindings one key
 * at a time.
 */
#include "kits/controller/player_input.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "tests/kits/controller/body_world.h"

namespace kits::test {
namespace {

class PlayerInputTest : public BodyWorld {
  protected:
    PlayerInputTest() {
        view.GetTransform().SetPosition({0, 2, -4});
        view.AddComponent<engine::Camera>().isMain = true;
        input = &body.AddComponent<PlayerInput>();
        // Set before the fixture's first step, so the component has its bindings when it first
        // runs.
        input->bindings =
            engine::AssetRef<InputBindings>("data/input_bindings.json", &world.GetAssets());
        world.Step();
    }

    engine::InputSystem& Devices() { return engine::InputSystem::Of(world); }
    // Presses and releases a key before one frame, as a tap.
    void Tap(engine::KeyCode key) {
        // Both events land before the step, so by the time it runs the key is up again; the press
        // itself has to be remembered.
        Devices().PressKey(key);
        Devices().ReleaseKey(key);
        world.Step();
    }
    const ControlIntent& Last() { return Control().LastStepIntent(); }

    // Created before the constructor body runs, which then places it and gives it the camera.
    engine::Object& view = world.CreateObject("View");
    PlayerInput* input = nullptr;
};

struct ViewCase {
    const char* name;
    float viewYaw;
    engine::KeyCode key;
    glm::vec2 expected;  // world XZ
};

class CameraRelativeTest : public PlayerInputTest,
                           public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraRelativeTest, TheStickMovesTheBodyTheWayTheViewFaces) {
    const ViewCase& c = GetParam();
    // The pitch of 20 degrees must not shorten the move: a plain projection onto the ground would
    // give cos 20, about 0.94, instead of 1.
    view.GetTransform().SetEulerAngles({20, c.viewYaw, 0});
    Devices().PressKey(c.key);
    world.RunSeconds(1.0);
    EXPECT_NEAR(Last().move.x, c.expected.x, 1e-3);
    EXPECT_NEAR(Last().move.y, c.expected.y, 1e-3);
    glm::vec3 moved = Position();
    glm::vec2 heading = glm::normalize(glm::vec2(moved.x, moved.z));
    EXPECT_NEAR(heading.x, c.expected.x, 0.02);
    EXPECT_NEAR(heading.y, c.expected.y, 0.02);
    // Without a real distance the normalised heading above could come from mere drift.
    EXPECT_GT(glm::length(glm::vec2(moved.x, moved.z)), 2.0f);
}

// At yaw 90 forward is +X and right is -Z, so D gives (0, -1); at yaw 270 forward is -X, which
// puts left at -Z as well.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraRelativeTest,
    ::testing::Values(ViewCase{"ForwardAlongZ", 0, engine::KeyCode::W, {0, 1}},
                      ViewCase{"ForwardWhenLookingEast", 90, engine::KeyCode::W, {1, 0}},
                      ViewCase{"RightWhenLookingEast", 90, engine::KeyCode::D, {0, -1}},
                      ViewCase{"BackWhenLookingSouth", 180, engine::KeyCode::S, {0, 1}},
                      ViewCase{"LeftWhenLookingWest", 270, engine::KeyCode::A, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, DiagonalsAreNoFasterThanStraightLines) {
    Devices().PressKey(engine::KeyCode::W);
    Devices().PressKey(engine::KeyCode::D);
    world.RunFrames(3);
    // Two full axes added together would have length 1.41, so the sum has to be cut back to 1.
    EXPECT_NEAR(glm::length(Last().move), 1, 1e-3);
}

TEST_F(PlayerInputTest, TheInputLockFreezesTheCharacter) {
    input->SetLockInput(true);
    Devices().PressKey(engine::KeyCode::W);
    Devices().PressKey(engine::KeyCode::LeftShift);
    Tap(engine::KeyCode::Space);
    Tap(engine::KeyCode::Mouse0);
    world.RunSeconds(1.0);
    EXPECT_NEAR(glm::length(Position()), 0, 1e-4);
    EXPECT_FALSE(character->IsAirborne());
    EXPECT_FALSE(Last().sprint);
    input->SetLockInput(false);
    world.RunSeconds(1.0);
    // W has been held all along, so lifting the lock is enough to set the body walking; no new
    // press is needed.
    EXPECT_GT(Position().z, 2);
}

TEST_F(PlayerInputTest, TheLockKeepsAStanceButIgnoresItsToggle) {
    Tap(engine::KeyCode::C);
    world.RunFrames(3);
    ASSERT_TRUE(character->IsCrouching());
    input->SetLockInput(true);
    Tap(engine::KeyCode::C);
    world.RunFrames(3);
    EXPECT_TRUE(character->IsCrouching());
}

TEST_F(PlayerInputTest, CrouchTogglesAndFollowsTheBodyWhenItStandsByItself) {
    Tap(engine::KeyCode::C);
    world.RunFrames(3);
    EXPECT_TRUE(character->IsCrouching());
    Tap(engine::KeyCode::C);
    world.RunFrames(3);
    EXPECT_FALSE(character->IsCrouching());
    // A scripted crouch, then one press stands up.
    character->Crouch();
    world.RunFrames(3);
    EXPECT_TRUE(character->IsCrouching());
    // The toggle has to go by the body's real stance. A toggle counting its own presses would
    // still think it stands and ask for another crouch.
    Tap(engine::KeyCode::C);
    world.RunFrames(3);
    EXPECT_FALSE(character->IsCrouching());
}

struct PressCase {
    const char* name;
    engine::KeyCode key;
    // A pointer to member, so one test body can read a different flag for each key.
    bool ControlIntent::*flag;
};

class PressTest : public PlayerInputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, EachBoundKeyReachesTheBodyOnce) {
    const PressCase& c = GetParam();
    int seen = 0;
    Tap(c.key);
    // Counts the steps that carry the flag. Two would make the body act twice on one tap, and none
    // would lose it.
    for (int i = 0; i < 6; ++i) {
        if (Last().*c.flag) ++seen;
        world.Step();
    }
    EXPECT_EQ(seen, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PressTest,
    ::testing::Values(PressCase{"Jump", engine::KeyCode::Space, &ControlIntent::jump},
                      PressCase{"Attack", engine::KeyCode::Mouse0, &ControlIntent::lightAttack},
                      PressCase{"Heavy", engine::KeyCode::Mouse1, &ControlIntent::heavyAttack},
                      PressCase{"LockOn", engine::KeyCode::Tab, &ControlIntent::lockOn},
                      PressCase{"Switch", engine::KeyCode::Q, &ControlIntent::switchTarget},
                      PressCase{"Mount", engine::KeyCode::F, &ControlIntent::mount}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, NumberKeysPickWeaponSlotsFromZero) {
    Tap(engine::KeyCode::Alpha1);
    world.RunFrames(2);
    EXPECT_EQ(Control().LastStepIntent().equipSlot, -1) << "a slot is taken once";
    Tap(engine::KeyCode::Alpha7);
    // -1 stands for no slot, and the loop stops at the first step that carries one: key 7 gives
    // slot 6.
    int8_t seen = -1;
    for (int i = 0; i < 3 && seen < 0; ++i) {
        seen = Last().equipSlot;
        world.Step();
    }
    EXPECT_EQ(seen, 6);
}

TEST_F(PlayerInputTest, HeldRightMouseAimsAlongTheView) {
    view.GetTransform().SetEulerAngles({0, 90, 0});
    // Tapped, this button gives the heavy attack in the table above; held, it aims.
    Devices().PressKey(engine::KeyCode::Mouse1);
    world.RunFrames(3);
    EXPECT_TRUE(Last().aim);
    EXPECT_NEAR(Last().aimDirection.x, 1, 1e-3);
}

TEST_F(PlayerInputTest, TouchAndPadButtonsServeTheirActions) {
    int jumps = 0;
    // Counts real jumps, not intents. The button stays down for three frames, and the 1.5 s leave
    // time for a second jump to show.
    character->onJump.AddListener([&] { ++jumps; });
    auto jump = Devices().GetVirtualControls().RegisterVirtualButton("Jump");
    jump->Pressed();
    world.RunFrames(3);
    jump->Released();
    world.RunSeconds(1.5);
    EXPECT_EQ(jumps, 1);
    auto pad = Devices().GetVirtualControls().RegisterVirtualButton("PadLB");
    pad->Pressed();
    world.RunFrames(3);
    EXPECT_TRUE(Last().block);
}

// Actions left to on-screen buttons: their keys and pad buttons no longer reach the body, the
// virtual button of the name still does, and every other action keeps its keys.
struct OnScreenCase {
    const char* name;
    engine::KeyCode key;
    const char* padButton;
    bool ControlIntent::*flag;
};

class OnScreenActionTest : public PlayerInputTest,
                           public ::testing::WithParamInterface<OnScreenCase> {};

TEST_P(OnScreenActionTest, OnlyTheVirtualButtonOfTheNameServesTheAction) {
    const OnScreenCase& c = GetParam();
    input->onScreenActions = {"Jump", "Attack", "LockOn"};
    // Counts the steps that carry the flag and moves six steps on, so nothing of one press is left
    // when the next source is tried.
    auto seen = [&] {
        int count = 0;
        for (int i = 0; i < 6; ++i) {
            if (Last().*c.flag) ++count;
            world.Step();
        }
        return count;
    };
    Tap(c.key);
    EXPECT_EQ(seen(), 0) << "the key belongs to the button";
    auto pad = Devices().GetVirtualControls().RegisterVirtualButton(c.padButton);
    pad->Pressed();
    pad->Released();
    world.Step();
    EXPECT_EQ(seen(), 0) << "so does the pad button";
    // The case's name serves as the virtual button's name too, so it must match its entry in the
    // on-screen list.
    auto own = Devices().GetVirtualControls().RegisterVirtualButton(c.name);
    own->Pressed();
    own->Released();
    world.Step();
    EXPECT_EQ(seen(), 1);
}

INSTANTIATE_TEST_SUITE_P(Actions, OnScreenActionTest,
                         ::testing::Values(OnScreenCase{"Jump", engine::KeyCode::Space, "PadA",
                                                        &ControlIntent::jump},
                                           OnScreenCase{"Attack", engine::KeyCode::Mouse0, "PadX",
                                                        &ControlIntent::lightAttack},
                                           OnScreenCase{"LockOn", engine::KeyCode::Tab, "PadRS",
                                                        &ControlIntent::lockOn}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, OnScreenActionsLeaveTheOtherKeysAloneAndNameUnknownOnes) {
    engine::LogCapture log;
    input->onScreenActions = {"Weapon3", "Teleport"};
    Tap(engine::KeyCode::Alpha3);
    world.RunFrames(3);
    EXPECT_EQ(Last().equipSlot, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Teleport"));
    Tap(engine::KeyCode::Q);
    // The tap may reach the body a step or more later, so up to three further steps are looked at.
    bool switched = Last().switchTarget;
    for (int i = 0; i < 3 && !switched; ++i) {
        world.Step();
        switched = Last().switchTarget;
    }
    EXPECT_TRUE(switched);
}

TEST_F(PlayerInputTest, PadSticksMoveAndLook) {
    Devices().SetAxis("PadLeftY", 1);
    Devices().SetAxis("PadRightX", 1);
    world.RunFrames(3);
    EXPECT_NEAR(Last().move.y, 1, 1e-3);
    // A stick is a rate: 60 look units a second at full tilt.
    EXPECT_NEAR(input->FrameLook().x, 1.0f, 1e-3);
}

TEST_F(PlayerInputTest, HealthKitGrenadeAndPauseRaiseTheirEvents) {
    int kits = 0, grenades = 0, pauses = 0;
    input->onHealthKit.AddListener([&] { ++kits; });
    input->onGrenade.AddListener([&] { ++grenades; });
    input->onPause.AddListener([&] { ++pauses; });
    Tap(engine::KeyCode::H);
    Tap(engine::KeyCode::G);
    // From here on Escape must still be heard while H is not, which keeps the kit count at 1.
    input->SetLockInput(true);
    Tap(engine::KeyCode::Escape);
    Tap(engine::KeyCode::H);
    EXPECT_EQ(kits, 1);
    EXPECT_EQ(grenades, 1);
    EXPECT_EQ(pauses, 1) << "pausing works under the lock";
}

TEST_F(PlayerInputTest, CapturesTheCursorWhilePlayingAndReleasesItPausedOrDisabled) {
    auto& os = static_cast<engine::HeadlessOsServices&>(world.GetOs());
    EXPECT_TRUE(os.CursorLocked());
    world.GetTime().timeScale = 0;
    world.Step();
    EXPECT_FALSE(os.CursorLocked());
    world.GetTime().timeScale = 1;
    world.Step();
    EXPECT_TRUE(os.CursorLocked());
    // A pause is noticed on the next step, but switching the component off must free the cursor at
    // once, as no step follows.
    input->SetEnabled(false);
    EXPECT_FALSE(os.CursorLocked());
}

TEST_F(PlayerInputTest, WithoutBindingsItSaysSoAndStillWalks) {
    engine::LogCapture log;
    auto& other = world.CreateObject("Other");
    other.AddComponent<CharacterControl>();
    auto& lost = other.AddComponent<PlayerInput>();
    // The load fails but walking must not depend on it: W still yields a full move forward.
    lost.bindings = engine::AssetRef<InputBindings>("data/missing.json", &world.GetAssets());
    Devices().PressKey(engine::KeyCode::W);
    world.RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no input bindings"));
    EXPECT_NEAR(other.GetComponent<CharacterControl>()->LastStepIntent().move.y, 1, 1e-3);
}

}  // namespace
}  // namespace kits::test
