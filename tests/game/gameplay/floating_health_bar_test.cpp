// The health bar over a wave enemy's head and the view-anchored reward effect: both follow the
// main camera, so each test places one and moves the camera or the character about.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/floating_health_bar.h"
#include "game/gameplay/view_anchor.h"
#include "presentation_world.h"

namespace game {
namespace {

using testing::PresentationTest;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class FloatingHealthBarTest : public PresentationTest {
  protected:
    FloatingHealthBarTest() {
        camera.AddComponent<engine::Camera>().isMain = true;
        camera.GetComponent<engine::Camera>()->fieldOfView = 60;
        canvasObject.SetParent(&enemy, false);
        canvas.referenceResolution = {1280, 720};
        barObject.SetParent(&canvasObject, false);
        barRect.anchorMin = barRect.anchorMax = {0, 0};
        bar.bar = &barRect;
        bar.worldOffset = {0, 2, 0};
        bar.maxDistance = 40;
    }

    engine::Object& camera = Place("Camera", {0, 2, 0});
    engine::Object& enemy = Place("Enemy", {0, 0, 10});
    engine::Object& canvasObject = Place("HealthCanvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    FloatingHealthBar& bar = canvasObject.AddComponent<FloatingHealthBar>();
    engine::Object& barObject = Place("Bar");
    engine::RectTransform& barRect = barObject.AddComponent<engine::RectTransform>();
};

struct BarCase {
    const char* what;
    glm::vec3 enemy;
    float cameraYaw;
    bool shown;
    // Where the bar stands, in canvas units from the lower-left corner (when shown).
    glm::vec2 at;
};

class FloatingHealthBarPlaces : public FloatingHealthBarTest,
                                public ::testing::WithParamInterface<BarCase> {};

TEST_P(FloatingHealthBarPlaces, TheBarStandsOverTheHeadOrHides) {
    const BarCase& c = GetParam();
    enemy.GetTransform().SetPosition(c.enemy);
    camera.GetTransform().SetRotation(Yaw(c.cameraYaw));
    world->Step();
    EXPECT_EQ(bar.IsShown(), c.shown) << c.what;
    EXPECT_EQ(canvas.IsEnabled(), c.shown) << c.what;
    if (!c.shown) return;
    EXPECT_NEAR(barRect.anchoredPosition.x, c.at.x, 0.5f) << c.what;
    EXPECT_NEAR(barRect.anchoredPosition.y, c.at.y, 0.5f) << c.what;
}

// The camera stands at head height 2 m up, 60 degrees of view over a 1280 x 720 canvas: at
// 10 m ahead half the picture's height covers tan(30°) * 10 = 5.77 m.
INSTANTIATE_TEST_SUITE_P(
    Places, FloatingHealthBarPlaces,
    ::testing::Values(
        BarCase{"straight ahead at eye height: the middle of the screen",
                {0, 0, 10},
                0,
                true,
                {640, 360}},
        BarCase{"to the right: right of the middle, as far as the picture shows it",
                {5.7735f * 16 / 9 / 2, 0, 10},
                0,
                true,
                {960, 360}},
        BarCase{"lower down: the bar drops with it", {0, -2.8868f, 10}, 0, true, {640, 180}},
        BarCase{"the camera turned to face it", {10, 0, 0}, 90, true, {640, 360}},
        BarCase{"behind the camera", {0, 0, -10}, 0, false, {}},
        BarCase{"beside the camera, out of the picture", {30, 0, 1}, 0, false, {}},
        BarCase{"farther than the bar is read", {0, 0, 60}, 0, false, {}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(FloatingHealthBarTest, AHiddenBarComesBackWhenTheEnemyIsInViewAgain) {
    enemy.GetTransform().SetPosition({0, 0, -10});
    world->Step();
    ASSERT_FALSE(canvas.IsEnabled());

    enemy.GetTransform().SetPosition({0, 0, 10});
    world->Step();
    EXPECT_TRUE(canvas.IsEnabled());
    EXPECT_NEAR(barRect.anchoredPosition.x, 640, 0.5f);
}

TEST_F(FloatingHealthBarTest, OnAScreenOtherThanTheReferenceTheBarKeepsToTheCanvasUnits) {
    // A window twice the reference size: the canvas scales by 2, the bar's place in canvas
    // units stays where the character is on screen.
    world->GetSystem<engine::UiSystem>()->SetScreenSize(2560, 1440);
    world->Step();
    EXPECT_NEAR(barRect.anchoredPosition.x, 640, 0.5f);
    EXPECT_NEAR(barRect.anchoredPosition.y, 360, 0.5f);
}

TEST_F(FloatingHealthBarTest, WithoutACameraNothingIsShown) {
    camera.SetActive(false);
    world->Step();
    EXPECT_FALSE(canvas.IsEnabled());
}

class ViewAnchorTest : public PresentationTest {
  protected:
    ViewAnchorTest() { camera.AddComponent<engine::Camera>().isMain = true; }

    engine::Object& camera = Place("Camera", {4, 3, -2});
    engine::Object& effect = Place("Effect");
    ViewAnchor& anchor = effect.AddComponent<ViewAnchor>();
};

TEST_F(ViewAnchorTest, TheEffectKeepsItsPlaceInTheViewAsTheCameraTurnsAndMoves) {
    anchor.viewOffset = {1, 0.5f, 2};
    world->Step();
    EXPECT_NEAR(glm::distance(effect.GetTransform().GetPosition(), glm::vec3(5, 3.5f, 0)), 0,
                1e-4f);

    // Turned right by a quarter: what was ahead is now along +X, what was right along -Z.
    camera.GetTransform().SetRotation(Yaw(90));
    camera.GetTransform().SetPosition({0, 1, 0});
    world->Step();
    EXPECT_NEAR(glm::distance(effect.GetTransform().GetPosition(), glm::vec3(2, 1.5f, -1)), 0,
                1e-4f);
    const glm::quat turn = effect.GetTransform().GetRotation();
    EXPECT_NEAR(std::abs(glm::dot(turn, Yaw(90))), 1, 1e-4f);
}

}  // namespace
}  // namespace game
