/*
 * Tests that a finger on the button drives the virtual button of the same name. Pointer events go
 * straight to the UI system, and the virtual button is read after a world step. The cases cover a
 * hold, a very quick tap, hiding and a locked button.
 */
#include "kits/touch_input/touch_button.h"

#include <gtest/gtest.h>

#include "tests/kits/touch_input/touch_fixture.h"

namespace kits {
namespace {

class TouchButtonTest : public testing::TouchTest {
  protected:
    TouchButtonTest() {
        object = &MakeRect("Attack", *canvas, 1000, 500, 120, 120);
        button = &object->AddComponent<TouchButton>();
        button->buttonName = "Attack";
        world.Step();
    }

    engine::Object* object = nullptr;
    TouchButton* button = nullptr;
};

TEST_F(TouchButtonTest, HoldsItsVirtualButtonWhileTheFingerIsDown) {
    // The button spans 1000 to 1120 by 500 to 620, so this is its centre; the last argument is the
    // finger's id.
    Ui().PointerDown(1060, 560, 1);
    EXPECT_TRUE(button->IsPressed()) << "the pressed tint shows";
    world.Step();
    EXPECT_TRUE(Input().GetButtonDown("Attack"));
    world.Step();
    EXPECT_TRUE(Input().GetButton("Attack"));
    EXPECT_FALSE(Input().GetButtonDown("Attack"));
    // Sliding off the button keeps it held: thumbs wander.
    Ui().Drag(900, 400, 1);
    world.Step();
    EXPECT_TRUE(Input().GetButton("Attack"));
    Ui().PointerUp(900, 400, 1);
    world.Step();
    EXPECT_TRUE(Input().GetButtonUp("Attack"));
    EXPECT_FALSE(Input().GetButton("Attack"));
}

TEST_F(TouchButtonTest, ATapBetweenFramesIsNotLost) {
    Ui().PointerDown(1060, 560, 1);
    // Down and up both arrive before a step, yet the press must still be visible for a frame.
    Ui().PointerUp(1060, 560, 1);
    world.Step();
    EXPECT_TRUE(Input().GetButtonDown("Attack"));
}

TEST_F(TouchButtonTest, HidingAHeldButtonLetsGo) {
    Ui().PointerDown(1060, 560, 1);
    world.Step();
    object->SetActive(false);
    world.Step();
    EXPECT_FALSE(Input().GetButton("Attack"));
}

TEST_F(TouchButtonTest, ANonInteractableButtonHoldsNothing) {
    button->interactable = false;
    Ui().PointerDown(1060, 560, 1);
    world.Step();
    EXPECT_FALSE(Input().GetButton("Attack"));
}

}  // namespace
}  // namespace kits
