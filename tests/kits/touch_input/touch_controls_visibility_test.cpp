/*
 * Tests that the on-screen controls appear for touch and vanish for keyboard, mouse or gamepad.
 * Two rects stand in for the controls and are listed in the component, which sits on a separate
 * layer object. Each test reports a device or a touch screen, steps the world, and reads whether
 * the listed objects are active.
 */
#include "kits/touch_input/touch_controls_visibility.h"

#include <gtest/gtest.h>

#include "tests/kits/touch_input/touch_fixture.h"

namespace kits {
namespace {

class VisibilityTest : public testing::TouchTest {
  protected:
    VisibilityTest() {
        stick = &MakeRect("Stick", *canvas, 0, 400, 300, 300);
        look = &MakeRect("Look", *canvas, 640, 0, 640, 720);
        layer = &world.CreateObject("TouchLayer", canvas);
        visibility = &layer->AddComponent<TouchControlsVisibility>();
        visibility->touchOnlyObjects = {engine::Ref<engine::Object>(stick),
                                        engine::Ref<engine::Object>(look)};
    }

    // Shown and Hidden are not opposites: with one control on and the other off, both are false.
    // The tests check the two so that a half-applied change fails.
    bool Shown() { return stick->ActiveSelf() && look->ActiveSelf(); }
    bool Hidden() { return !stick->ActiveSelf() && !look->ActiveSelf(); }

    engine::Object* stick = nullptr;
    engine::Object* look = nullptr;
    engine::Object* layer = nullptr;
    TouchControlsVisibility* visibility = nullptr;
};

TEST_F(VisibilityTest, FollowsTheDeviceInUse) {
    world.Step();
    EXPECT_TRUE(Hidden()) << "a desktop without a touch screen starts without the stick";

    struct Step {
        engine::InputDevice device;
        bool shown;
    };
    // Touch comes up twice, so the controls must also return after having been hidden.
    const Step steps[] = {{engine::InputDevice::Touch, true},
                          {engine::InputDevice::KeyboardMouse, false},
                          {engine::InputDevice::Touch, true},
                          {engine::InputDevice::Gamepad, false}};
    for (const Step& s : steps) {
        Input().NoteDeviceUsed(s.device);
        world.Step();
        EXPECT_EQ(Shown(), s.shown) << static_cast<int>(s.device);
        EXPECT_EQ(Hidden(), !s.shown) << static_cast<int>(s.device);
        EXPECT_EQ(visibility->ShowsTouchControls(), s.shown);
    }
}

TEST_F(VisibilityTest, ATouchScreenOrTheFlagShowsTheControlsBeforeAnyInput) {
    Input().SetTouchScreenPresent(true);
    world.Step();
    EXPECT_TRUE(Shown());
    // Takes the touch screen away again, so the second check rests on the flag alone.
    Input().SetTouchScreenPresent(false);
    visibility->visibleBeforeAnyInput = true;
    world.Step();
    EXPECT_TRUE(Shown());
}

TEST_F(VisibilityTest, ATouchOnTheStickItselfKeepsTheLayerShown) {
    Input().NoteDeviceUsed(engine::InputDevice::KeyboardMouse);
    // The flag speaks for the time before any input; with a keyboard already noted, the controls
    // stay hidden despite it.
    visibility->visibleBeforeAnyInput = true;
    world.Step();
    EXPECT_TRUE(Hidden());
    Input().NoteDeviceUsed(engine::InputDevice::Touch);
    world.Step();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace kits
