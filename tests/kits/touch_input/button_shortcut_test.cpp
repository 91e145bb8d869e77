/*
 * Checks that a key or pad button bound to a name presses the on-screen button carrying a shortcut
 * for that name. The fixture builds two buttons, a touch button that drives the virtual \"Jump\"
 * and a plain button that counts clicks. Tests inject input, step the world so the shortcut can
 * react, then read the virtual button or the click count.
 */
#include "kits/touch_input/button_shortcut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/button.h"
#include "kits/controller/register_controller_types.h"
#include "kits/touch_input/register_touch_input_types.h"
#include "kits/touch_input/touch_button.h"

namespace kits {
namespace {

// The game's own bindings: Space and PadA jump, Alpha3 is the third weapon slot.
class ButtonShortcutTest : public ::testing::Test {
  protected:
    // The assets directory is the source tree's, so these tests depend on the bindings kept there:
    // changing the keys for Jump or Weapon3 breaks them.
    ButtonShortcutTest() {
        engine::RegisterEngineTypes();
        RegisterTouchInputTypes();
        RegisterControllerTypes();
        engine::WorldOptions options;
        options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
        world = std::make_unique<engine::World>(std::move(options));
        engine::AddDefaultSystems(*world);

        jumpObject = &world->CreateObject("Jump");
        jump = &jumpObject->AddComponent<TouchButton>();
        jump->buttonName = "Jump";
        jumpObject->AddComponent<ButtonShortcut>().buttonName = "Jump";

        slotObject = &world->CreateObject("Weapon2");
        slot = &slotObject->AddComponent<engine::Button>();
        slot->onClick.AddListener([this] { ++clicks; });
        // The shortcut goes by buttonName, not by the object's name: the key for Weapon3 clicks
        // the object called Weapon2.
        slotObject->AddComponent<ButtonShortcut>().buttonName = "Weapon3";
        world->Step();
    }

    engine::InputSystem& Input() { return engine::InputSystem::Of(*world); }
    // Whether the virtual "Jump" went down within a few frames of now.
    bool JumpWentDown() {
        // A key passes through the shortcut and the touch button before the virtual button
        // changes, so a few frames are allowed. It returns on the first frame that shows the
        // press, leaving the world at that frame.
        for (int i = 0; i < 3; ++i) {
            world->Step();
            if (Input().GetButtonDown("Jump")) return true;
        }
        return false;
    }

    std::unique_ptr<engine::World> world;
    engine::Object* jumpObject = nullptr;
    TouchButton* jump = nullptr;
    engine::Object* slotObject = nullptr;
    engine::Button* slot = nullptr;
    int clicks = 0;
};

// One button state and whether a key press should get through; name also becomes the test's
// suffix.
struct ShortcutCase {
    const char* name;
    bool shown;
    bool interactable;
    bool pressed;
};

class ShortcutStateTest : public ButtonShortcutTest,
                          public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutStateTest, KeysPressOnlyAShownInteractableButton) {
    const ShortcutCase& c = GetParam();
    jumpObject->SetActive(c.shown);
    slotObject->SetActive(c.shown);
    jump->interactable = c.interactable;
    slot->interactable = c.interactable;
    Input().PressKey(engine::KeyCode::Space);
    Input().PressKey(engine::KeyCode::Alpha3);
    // This call also steps the world, so it has to come before the click count is read.
    EXPECT_EQ(JumpWentDown(), c.pressed);
    EXPECT_EQ(clicks, c.pressed ? 1 : 0) << "a held key clicks once";
}

INSTANTIATE_TEST_SUITE_P(States, ShortcutStateTest,
                         ::testing::Values(ShortcutCase{"Shown", true, true, true},
                                           ShortcutCase{"Hidden", false, true, false},
                                           ShortcutCase{"Locked", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonShortcutTest, TheTouchButtonIsHeldWhileTheKeyIsAndLetGoAfter) {
    Input().PressKey(engine::KeyCode::Space);
    ASSERT_TRUE(JumpWentDown());
    // Runs past the frame of the press, so what follows tests a hold rather than the first edge.
    world->RunFrames(5);
    EXPECT_TRUE(Input().GetButton("Jump"));
    EXPECT_TRUE(jump->IsHeld());
    Input().ReleaseKey(engine::KeyCode::Space);
    world->RunFrames(3);
    EXPECT_FALSE(Input().GetButton("Jump"));
    EXPECT_FALSE(jump->IsHeld());
}

TEST_F(ButtonShortcutTest, APadButtonBoundToTheNamePressesItToo) {
    // No gamepad is needed: a virtual button registered as PadA stands for the pad's own.
    auto pad = Input().GetVirtualControls().RegisterVirtualButton("PadA");
    pad->Pressed();
    EXPECT_TRUE(JumpWentDown());
}

TEST_F(ButtonShortcutTest, AKeyHeldIntoALockMustBePressedAgain) {
    Input().PressKey(engine::KeyCode::Space);
    ASSERT_TRUE(JumpWentDown());
    jump->interactable = false;
    world->RunFrames(3);
    EXPECT_FALSE(Input().GetButton("Jump")) << "the lock lets go";
    // Unlocking alone must not press again, as the key has been down all along; a fresh press is
    // required.
    jump->interactable = true;
    world->RunFrames(3);
    EXPECT_FALSE(Input().GetButton("Jump")) << "still held from before the lock";
    Input().ReleaseKey(engine::KeyCode::Space);
    // The step gives the release a frame of its own. Without it, release and press would fall
    // between two frames.
    world->Step();
    Input().PressKey(engine::KeyCode::Space);
    EXPECT_TRUE(JumpWentDown());
}

}  // namespace
}  // namespace kits
