/*
 * Tests the on-screen stick, first the function that turns a knob offset into axis values, then
 * the component driven by pointer events. The fixture nests a knob in a ring in a touch area and
 * links them to the stick. Drags should reach the Horizontal and Vertical axes and move the knob,
 * for the finger that took hold and no other. Axis values are mostly read without a world step,
 * because the stick updates them as the events arrive.
 */
#include "kits/touch_input/touch_joystick.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "kits/touch_input/touch_button.h"
#include "tests/kits/touch_input/touch_fixture.h"

namespace kits {
namespace {

// The offset is the knob's distance from the centre with y pointing up; expected holds the axis
// values.
struct StickCase {
    const char* what;
    glm::vec2 offset;
    glm::vec2 expected;
};

TEST(StickAxes, MapsKnobOffsetsToAxes) {
    // Range 100, dead zone 0.1: values rescale from the dead zone's edge to the rim.
    const StickCase cases[] = {
        {"centre", {0, 0}, {0, 0}},
        {"inside the dead zone", {6, -6}, {0, 0}},
        {"half way right", {55, 0}, {0.5f, 0}},
        {"right rim", {100, 0}, {1, 0}},
        {"up rim", {0, 100}, {0, 1}},
        {"far past the left rim", {-400, 0}, {-1, 0}},
        {"past the rim on a diagonal", {300, -300}, {0.70710678f, -0.70710678f}},
    };
    for (const StickCase& c : cases) {
        // At offset 55 the raw value is 0.55, and (0.55 - 0.1) / (1 - 0.1) gives 0.5. The offset
        // (6, -6) is about 8.5 long, under the dead zone's 10, so it reads zero although neither
        // axis is zero.
        const glm::vec2 value = StickAxes(c.offset, 100, 0.1f);
        EXPECT_NEAR(value.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(value.y, c.expected.y, 1e-4f) << c.what;
        // The limit is on the length, not on each axis, so a diagonal is no faster than a straight
        // push.
        EXPECT_LE(glm::length(value), 1.0001f) << c.what;
    }
    // A range of zero must yield zero instead of a division by zero.
    EXPECT_EQ(StickAxes({50, 0}, 0, 0.1f), glm::vec2(0, 0)) << "a stick without range reads 0";
}

class TouchJoystickTest : public testing::TouchTest {
  protected:
    TouchJoystickTest() {
        // The area covers the left of the screen; the ring sits at (200, 520) with the knob in it.
        area = &MakeRect("Stick", *canvas, 0, 300, 500, 420);
        ring = &MakeRect("Ring", *area, 140, 160, 120, 120);  // centre (140+60, 300+160+60)
        knobObject = &MakeRect("Knob", *ring, 0, 0, 50, 50);
        auto& knob = *knobObject->GetComponent<engine::RectTransform>();
        // MakeRect pins rects to the parent's top left. Centring the knob makes a position of zero
        // mean the middle of the ring, so its position can be compared with the drag offset.
        knob.anchorMin = knob.anchorMax = knob.pivot = {0.5f, 0.5f};
        knob.anchoredPosition = {0, 0};
        // Remembered before any touch, for the floating test to compare with after release.
        ringHome = ring->GetComponent<engine::RectTransform>()->anchoredPosition;
        stick = &area->AddComponent<TouchJoystick>();
        stick->stickBase =
            engine::Ref<engine::RectTransform>(ring->GetComponent<engine::RectTransform>());
        stick->knob = engine::Ref<engine::RectTransform>(&knob);
        // With a range of 70 and no dead zone, the axis is simply offset / 70: a drag of 35 reads
        // 0.5.
        stick->movementRange = 70;
        stick->deadZone = 0;
        stick->floating = false;
        world.Step();
    }

    glm::vec2 Axes() { return {Input().GetAxis("Horizontal"), Input().GetAxis("Vertical")}; }
    glm::vec2 Knob() { return knobObject->GetComponent<engine::RectTransform>()->anchoredPosition; }

    static constexpr glm::vec2 kCentre{200, 520};
    engine::Object* area = nullptr;
    engine::Object* ring = nullptr;
    engine::Object* knobObject = nullptr;
    glm::vec2 ringHome{0, 0};
    TouchJoystick* stick = nullptr;
};

TEST_F(TouchJoystickTest, DragsMoveTheKnobAndFeedTheMoveAxes) {
    ASSERT_TRUE(Ui().PointerDown(kCentre.x, kCentre.y, 1));
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(Axes(), glm::vec2(0, 0));

    Ui().Drag(kCentre.x + 35, kCentre.y, 1);
    EXPECT_NEAR(Axes().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Knob().x, 35, 1e-3f);

    // Screen up is the game's forward.
    Ui().Drag(kCentre.x, kCentre.y - 70, 1);
    // Screen y grows downwards, so a drag to a smaller y must give a positive vertical axis.
    EXPECT_NEAR(Axes().x, 0, 1e-4f);
    EXPECT_NEAR(Axes().y, 1, 1e-4f);

    // Past the rim the value and the knob stop at full tilt.
    Ui().Drag(kCentre.x - 400, kCentre.y, 1);
    EXPECT_NEAR(Axes().x, -1, 1e-4f);
    EXPECT_NEAR(Knob().x, -70, 1e-3f);

    ASSERT_FALSE(Ui().PointerUp(kCentre.x - 400, kCentre.y, 1));
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
    EXPECT_EQ(Knob(), glm::vec2(0, 0));
    EXPECT_EQ(Input().LastDeviceUsed(), engine::InputDevice::Touch);
}

TEST_F(TouchJoystickTest, FloatingRingJumpsUnderTheThumbAndGoesHomeOnRelease) {
    stick->floating = true;
    // Inside the stick's area but far from the ring's resting centre at (200, 520), so the ring
    // has to move.
    Ui().PointerDown(400, 400, 1);
    EXPECT_EQ(Axes(), glm::vec2(0, 0)) << "the thumb lands on the centre";
    const auto& rect = *ring->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect.GetScreenRect().CenterX(), 400, 1e-3f);
    EXPECT_NEAR(rect.GetScreenRect().CenterY(), 400, 1e-3f);
    // 70 pixels down from the new centre is the full range, hence -1.
    Ui().Drag(400, 470, 1);
    EXPECT_NEAR(Axes().y, -1, 1e-4f);
    Ui().PointerUp(400, 470, 1);
    EXPECT_EQ(rect.anchoredPosition, ringHome);
}

TEST_F(TouchJoystickTest, OtherFingersNeitherMoveNorReleaseTheStick) {
    engine::Object& jumpObject = MakeRect("Jump", *canvas, 1100, 560, 100, 100);
    auto& jump = jumpObject.AddComponent<TouchButton>();
    jump.buttonName = "Jump";
    world.Step();

    Ui().PointerDown(kCentre.x, kCentre.y, 1);
    Ui().Drag(kCentre.x + 70, kCentre.y, 1);
    // Finger 2 presses the middle of the Jump button while finger 1 holds the stick at full right.
    Ui().PointerDown(1150, 610, 2);
    world.Step();
    EXPECT_TRUE(Input().GetButtonDown("Jump"));
    EXPECT_NEAR(Axes().x, 1, 1e-4f);

    // A second thumb sliding over the stick's area does not take it over.
    Ui().PointerDown(100, 600, 3);
    // Finger 3 starts and moves within the stick's area, so position alone must not decide who
    // steers.
    Ui().Drag(150, 650, 3);
    EXPECT_NEAR(Axes().x, 1, 1e-4f);

    Ui().PointerUp(1150, 610, 2);
    world.Step();
    EXPECT_TRUE(Input().GetButtonUp("Jump"));
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(Axes().x, 1, 1e-4f);
}

TEST_F(TouchJoystickTest, HidingTheStickMidDragReleasesIt) {
    Ui().PointerDown(kCentre.x, kCentre.y, 1);
    Ui().Drag(kCentre.x + 70, kCentre.y, 1);
    // No pointer up and no step follow: hiding the area must by itself release the stick and clear
    // the axes, or the player would keep running.
    area->SetActive(false);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Axes(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace kits
