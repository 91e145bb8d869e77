/*
 * Presses, drags and lifts several pointers at once and checks that the UI keeps a separate press
 * for each of them. The last argument of PointerDown, PointerUp and Drag says which pointer acts;
 * without it the call is the mouse. A click needs the same pointer to go down and up on one
 * button, and the fixture's clicks list records the names in the order they happen.
 */
#include "engine/ui/slider.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using MultiPointerTest = UiTest;

TEST_F(MultiPointerTest, EachPointerPressesAndClicksItsOwnTarget) {
    Object& canvas = MakeCanvas("Canvas");
    Button& left = MakeButton("Left", canvas, 0, 0, 100, 100);
    Button& right = MakeButton("Right", canvas, 200, 0, 100, 100);
    EXPECT_TRUE(ui.PointerDown(50, 50, 1));
    EXPECT_TRUE(ui.PointerDown(250, 50, 2));
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    EXPECT_EQ(ui.PressedTarget(), nullptr) << "the mouse holds nothing";

    EXPECT_TRUE(ui.PointerUp(250, 50, 2));
    EXPECT_TRUE(left.IsPressed()) << "lifting one finger leaves the other down";
    EXPECT_FALSE(right.IsPressed());
    EXPECT_TRUE(ui.PointerUp(50, 50, 1));
    // Clicks follow the order of lifting, not of pressing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(MultiPointerTest, AFingerLiftedElsewhereDoesNotClickAnotherFingersButton) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Left", canvas, 0, 0, 100, 100);
    MakeButton("Right", canvas, 200, 0, 100, 100);
    ui.PointerDown(50, 50, 1);
    ui.PointerDown(250, 50, 2);
    // The lift ends pointer 2's press without a click, and pointer 1's press on the same spot is
    // left as it was.
    EXPECT_FALSE(ui.PointerUp(50, 50, 2)) << "pointer 2 pressed Right, not Left";
    EXPECT_TRUE(ui.PointerUp(50, 50, 1));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(MultiPointerTest, DragsFollowTheirOwnPointer) {
    Object& canvas = MakeCanvas("Canvas");
    Object& track = MakeImage("Track", canvas, 0, 200, 100, 20);
    Slider& slider = track.AddComponent<Slider>();
    MakeButton("Button", canvas, 300, 0, 100, 100);
    // Pressing the left end of the track sets the slider to 0, the value that the other finger's
    // drag must not change.
    ui.PointerDown(0, 210, 1);
    ui.PointerDown(350, 50, 2);
    ui.Drag(360, 60, 2);  // the button's finger wanders; the slider must not follow
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    // The track is 100 wide, so x = 75 is three quarters of the way.
    ui.Drag(75, 210, 1);
    EXPECT_NEAR(slider.GetValue(), 0.75f, 1e-4f);
}

TEST_F(MultiPointerTest, TheMousePathIsPointerZero) {
    Object& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Button", canvas, 0, 0, 100, 100);
    ui.PointerDown(50, 50);
    EXPECT_EQ(ui.PressedTarget(), &button);
    // Down with the default pointer and up with the named one have to meet in the same press, or
    // no click would come.
    ui.PointerUp(50, 50, UiSystem::kMousePointer);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
}

}  // namespace
}  // namespace engine::testing
