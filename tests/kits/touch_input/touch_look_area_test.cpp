/*
 * Sends pointer events to a full-screen look area and reads the resulting motion back from the
 * "Mouse X" and "Mouse Y" axes. Drags gather until world.Step(), which publishes their sum for one
 * frame, so the tests press, drag, step and then read. Pointer calls ending in 1 act as a finger,
 * while those without that argument act as the mouse.
 */
#include "kits/touch_input/touch_look_area.h"

#include <gtest/gtest.h>

#include "tests/kits/touch_input/touch_fixture.h"

namespace kits {
namespace {

class TouchLookAreaTest : public testing::TouchTest {
  protected:
    TouchLookAreaTest() {
        // Full screen, so the region check alone keeps drags to the right half.
        engine::Object& object = MakeRect("Look", *canvas, 0, 0, 1280, 720);
        object.GetComponent<engine::Image>()->color.a = 0;
        look = &object.AddComponent<TouchLookArea>();
        look->sensitivity = 0.1f;
        world.Step();
    }

    glm::vec2 Look() { return {Input().GetAxis("Mouse X"), Input().GetAxis("Mouse Y")}; }

    TouchLookArea* look = nullptr;
};

TEST_F(TouchLookAreaTest, DragOnTheRightHalfFeedsTheLookAxesForOneFrame) {
    Ui().PointerDown(900, 300, 1);
    Ui().Drag(920, 300, 1);
    Ui().Drag(940, 290, 1);
    EXPECT_EQ(Look(), glm::vec2(0, 0)) << "motion shows from the next frame on";
    world.Step();
    // 40 px right and 10 px up at 0.1 per unit.
    EXPECT_NEAR(Look().x, 4, 1e-4f);
    // Screen y grows downwards, so going from 300 to 290 must come out positive.
    EXPECT_NEAR(Look().y, 1, 1e-4f);
    world.Step();
    EXPECT_EQ(Look(), glm::vec2(0, 0)) << "a finger held still does not keep turning";
    // Motion counts from the last drag, not from the press: 930 - 940 is -10 and gives -1, while
    // measuring from 900 would give 3.
    Ui().Drag(930, 290, 1);
    world.Step();
    EXPECT_NEAR(Look().x, -1, 1e-4f);
    Ui().PointerUp(930, 290, 1);
    Ui().Drag(1000, 290, 1);
    world.Step();
    EXPECT_EQ(Look(), glm::vec2(0, 0));
}

TEST_F(TouchLookAreaTest, IgnoresDragsStartedOnTheLeftHalf) {
    // Half of 1280 is 640, and that column already belongs to the right half.
    EXPECT_FALSE(look->InRegion({639, 100}));
    EXPECT_TRUE(look->InRegion({640, 100}));
    Ui().PointerDown(300, 300, 1);
    Ui().Drag(600, 250, 1);
    Ui().Drag(900, 250, 1);  // crossing into the right half does not start a look
    world.Step();
    EXPECT_FALSE(look->IsHeld());
    EXPECT_EQ(Look(), glm::vec2(0, 0));
}

TEST_F(TouchLookAreaTest, TheMouseCountsOnlyWhereAsked) {
    Ui().PointerDown(900, 300);
    Ui().Drag(950, 300);
    world.Step();
    EXPECT_EQ(Look().x, 0) << "the mouse feeds the look axes by itself";
    Ui().PointerUp(950, 300);

    look->acceptMouse = true;
    Ui().PointerDown(900, 300);
    Ui().Drag(950, 300);
    world.Step();
    EXPECT_NEAR(Look().x, 5, 1e-4f);
}

TEST_F(TouchLookAreaTest, ARegionOfTheWholeScreenServesTheLoadoutPreview) {
    // With the default region a press at x = 100 would be ignored.
    look->screenRegionMin = {0, 0};
    Ui().PointerDown(100, 100, 1);
    Ui().Drag(110, 100, 1);
    world.Step();
    EXPECT_NEAR(Look().x, 1, 1e-4f);
}

}  // namespace
}  // namespace kits
