/*
 * Checks where the goal arrow sits and which way it turns. Place is tested alone, as a calculation
 * from a camera-space position; the fixture then runs a whole route in a world with one camera and
 * two goals. The arrow follows the first goal in the list that is still active, so switching goals
 * off in turn moves it along and finally hides it.
 */
#include "game/player/arrow_indicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tutorial_world.h"

namespace game {
namespace {

using testing::TutorialWorldTest;

constexpr float kPi = 3.14159265358979f;
constexpr float kFov = 60;
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kMargin = 0.9f;

// Camera space has x to the right, y up and z ahead; the viewport runs from 0 to 1 starting at the
// lower left. The angle is 0 for up, pi/2 for right, -pi/2 for left and pi for down, which is also
// used over a goal on screen.
struct PlaceCase {
    const char* name;
    glm::vec3 inCamera;
    bool onScreen;
    glm::vec2 viewport;
    float radians;
};

TEST(ArrowIndicatorPlace, HangsOverGoalsOnScreenAndPointsFromTheEdgeAtOthers) {
    // With a margin of 0.9 this is 0.95 for the right or top edge, and 1 - 0.95 = 0.05 for the
    // left or bottom.
    const float edge = (1 + kMargin) / 2;
    // In the low left row, half of the 60 degree view is pi/6, so x is 0.5 - 2 / (10 * 0.577 *
    // 1.778) / 2, about 0.403, and y is about 0.413. Goals behind the camera count as off screen
    // even when centred, and those with no sideways offset go to the bottom edge, even one above.
    const PlaceCase table[] = {
        {"straight ahead", {0, 0, 10}, true, {0.5f, 0.5f}, kPi},
        {"ahead, low left",
         {-2, -1, 10},
         true,
         {0.5f - 2 / (10 * std::tan(kPi / 6) * kAspect) / 2,
          0.5f - 1 / (10 * std::tan(kPi / 6)) / 2},
         kPi},
        {"far right", {30, 0, 10}, false, {edge, 0.5f}, kPi / 2},
        {"far left", {-30, 0, 10}, false, {1 - edge, 0.5f}, -kPi / 2},
        {"overhead", {0, 40, 5}, false, {0.5f, edge}, 0},
        {"behind, to the right", {3, 0, -10}, false, {edge, 0.5f}, kPi / 2},
        {"behind, above", {0, 3, -10}, false, {0.5f, 1 - edge}, kPi},
        {"right behind", {0, 0, -10}, false, {0.5f, 1 - edge}, kPi},
    };
    for (const PlaceCase& row : table) {
        SCOPED_TRACE(row.name);
        ArrowIndicator::Placement placement =
            ArrowIndicator::Place(row.inCamera, kFov, kAspect, kMargin);
        EXPECT_EQ(placement.onScreen, row.onScreen);
        EXPECT_NEAR(placement.viewport.x, row.viewport.x, 1e-4f);
        EXPECT_NEAR(placement.viewport.y, row.viewport.y, 1e-4f);
        EXPECT_NEAR(placement.radians, row.radians, 1e-4f);
    }
}

class ArrowIndicatorTest : public TutorialWorldTest {
  protected:
    ArrowIndicatorTest() {
        engine::Object& eye = world->CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 1.5f, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->fieldOfView = kFov;
        first = &MakeObject("CrouchZone");
        first->GetTransform().SetPosition({0, 0, 10});
        second = &MakeObject("Range");
        second->GetTransform().SetPosition({-60, 0, -5});
        pointer->goals = {first, second};
    }

    engine::RectTransform& Rect() { return *pointerArrow->GetComponent<engine::RectTransform>(); }

    engine::Camera* camera = nullptr;
    engine::Object* first = nullptr;
    engine::Object* second = nullptr;
};

TEST_F(ArrowIndicatorTest, TheArrowLeadsFromGoalToGoalAndGoesWhenTheRouteIsDone) {
    pointer->ShowArrow();
    ASSERT_TRUE(pointerArrow->ActiveSelf());
    EXPECT_NE(pointerArrow->GetComponent<engine::RawImage>()->texture, nullptr);
    world->RunFrames(1);
    EXPECT_EQ(pointer->CurrentGoal(), first);
    EXPECT_NEAR(Rect().anchorMin.x, 0.5f, 1e-3f);
    // A goal aimed at by its own height of 0 would land near 0.435, as the eye is 1.5 up and 20
    // away; 0.5 asks for a point level with the eye.
    EXPECT_NEAR(Rect().anchorMin.y, 0.5f, 1e-3f);
    EXPECT_GT(Rect().anchoredPosition.y, 0) << "hangs above the goal";

    // The first goal fired and switched itself off: the arrow turns to the range, off to the
    // left of the view, and sits at the left edge.
    first->SetActive(false);
    world->RunFrames(1);
    EXPECT_EQ(pointer->CurrentGoal(), second);
    EXPECT_LT(Rect().anchorMin.x, 0.1f);

    second->SetActive(false);
    world->RunFrames(1);
    EXPECT_EQ(pointer->CurrentGoal(), nullptr);
    EXPECT_FALSE(pointerArrow->ActiveSelf());
}

// Having goals is not enough: the fixture sets them, yet the arrow waits for ShowArrow.
TEST_F(ArrowIndicatorTest, TheArrowStaysHiddenUntilShown) {
    world->RunFrames(2);
    EXPECT_FALSE(pointerArrow->ActiveSelf());
    EXPECT_EQ(ArrowIndicator::instance.Get(), pointer);
}

}  // namespace
}  // namespace game
