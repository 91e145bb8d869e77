// The small frame-driven and event-driven presentation components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/camera_look_at.h"
#include "game/gameplay/cursor_lock_hide.h"
#include "game/gameplay/ik_handler.h"
#include "game/gameplay/look_at.h"
#include "game/gameplay/restart_tween_animation.h"
#include "game/gameplay/screenshot.h"
#include "game/gameplay/texture_scroll.h"
#include "game/gameplay/tyre_rotation.h"
#include "kits/tween/transform_tween.h"
#include "kits/tween/tween_animation.h"
#include "presentation_world.h"

namespace game {
namespace {

using testing::PresentationTest;

// Whether `object` faces `target` (its forward axis points at it).
::testing::AssertionResult Faces(const engine::Object& object, glm::vec3 target) {
    // Both vectors have length 1, so a difference below 0.001 means an error of about 0.06 degrees
    // or less. If the target lies at the object's own position the direction is not a number, the
    // comparison is false and the check fails.
    const glm::vec3 want = glm::normalize(target - object.GetTransform().GetPosition());
    const glm::vec3 forward = object.GetTransform().Forward();
    if (glm::length(forward - want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "forward (" << forward.x << ", " << forward.y << ", " << forward.z
           << ") but the target lies along (" << want.x << ", " << want.y << ", " << want.z << ")";
}

class LookAtTest : public PresentationTest {
  protected:
    // The members are built in this order: look is attached to head, so head has to stay above it.
    engine::Object& head = Place("Head", {0, 1, 0});
    engine::Object& first = Place("First", {5, 1, 0});
    engine::Object& second = Place("Second", {0, 1, -5});
    LookAt& look = head.AddComponent<LookAt>();
};

TEST_F(LookAtTest, ItFollowsItsObjectWhileLookingAndHoldsStillWhenStopped) {
    // Giving it an object is enough to start it; StartLook is first needed after a stop.
    look.SetLookObject(&first);
    world->Step();
    EXPECT_TRUE(Faces(head, first.GetTransform().GetPosition()));

    first.GetTransform().SetPosition({5, 1, 5});
    world->Step();
    EXPECT_TRUE(Faces(head, {5, 1, 5}));

    look.StoptLook();
    EXPECT_FALSE(look.startLooking);
    // The rotation is compared exactly, since a stopped LookAt must not write it at all. Moving
    // the object to the other side meanwhile makes any further following show.
    const glm::quat held = head.GetTransform().GetRotation();
    first.GetTransform().SetPosition({-5, 1, 0});
    world->RunFrames(3);
    EXPECT_EQ(head.GetTransform().GetRotation(), held);

    look.StartLook();
    world->Step();
    EXPECT_TRUE(Faces(head, {-5, 1, 0}));
}

TEST_F(LookAtTest, SetLookObjectSwitchesAndAGoneObjectLeavesTheHeadWhereItWas) {
    look.SetLookObject(&first);
    world->Step();
    look.SetLookObject(&second);
    world->Step();
    EXPECT_TRUE(Faces(head, second.GetTransform().GetPosition()));

    const glm::quat held = head.GetTransform().GetRotation();
    // The reference to a destroyed object turns empty. The head keeps its last rotation, and no
    // error may be logged, since one per frame would soon fill the log.
    world->DestroyImmediate(second);
    engine::LogCapture log;
    world->RunFrames(3);
    EXPECT_EQ(head.GetTransform().GetRotation(), held);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Moves its object each frame in the ordinary update, as a character or a cart would.
class Walker : public engine::Component {
  public:
    void Update() override {
        GetTransform().SetPosition(GetTransform().GetPosition() + glm::vec3(1, 0, 0));
    }
};

TEST_F(PresentationTest, CameraLookAtAimsWhereItsTargetEndedUpThisFrame) {
    // The camera is made first, so its turn would come before the walker's in the update pass.
    engine::Object& camera = Place("Camera", {0, 2, -10});
    auto& aim = camera.AddComponent<CameraLookAt>();
    engine::Object& target = Place("Target", {0, 0, 0});
    target.AddComponent<Walker>();
    aim.obj = &target;
    for (int frame = 0; frame < 5; ++frame) {
        world->Step();
        // A camera turned before the walker moved would aim one unit behind. At a distance of
        // about ten units that is an error near 0.1, about a hundred times what Faces allows, so a
        // lag of one frame fails.
        ASSERT_TRUE(Faces(camera, target.GetTransform().GetPosition())) << "frame " << frame;
    }
    aim.obj = nullptr;
    const glm::quat held = camera.GetTransform().GetRotation();
    world->Step();
    EXPECT_EQ(camera.GetTransform().GetRotation(), held);
}

// looks is the expected outcome, true only when the other three flags are. name ends up in the
// test's name, so it must be unique and made of letters, digits or underscores.
struct IkCase {
    const char* name;
    bool withAnimator;
    bool ikActive;
    bool withTarget;
    bool looks;
};

// PresentationTest is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IKHandlerTest : public PresentationTest, public ::testing::WithParamInterface<IkCase> {};

TEST_P(IKHandlerTest, TheHeadLooksOnlyWithAnAnimatorASwitchOnAndATarget) {
    const IkCase& c = GetParam();
    engine::Object& body = Place("Body");
    // Added before the handler so that it is there when the handler looks for it on the same
    // object; null is a case of its own.
    engine::Animator* animator = c.withAnimator ? &body.AddComponent<engine::Animator>() : nullptr;
    auto& ik = body.AddComponent<IKHandler>();
    ik.ikActive = c.ikActive;
    engine::Object& target = Place("Target", {2, 1.7f, 4});
    if (c.withTarget) ik.lookObj = &target;
    engine::LogCapture log;
    world->Step();
    EXPECT_EQ(ik.animator.Get(), animator);
    EXPECT_EQ(log.Contains("lookObj is not empty"), c.looks);
    if (animator == nullptr) return;
    // Without a look the weight must be 0, so the head is not held on a target.
    EXPECT_EQ(animator->GetLookAtWeight(), c.looks ? 1.0f : 0.0f);
    if (c.looks) {
        EXPECT_EQ(animator->GetLookAtPosition(), glm::vec3(2, 1.7f, 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IKHandlerTest,
                         ::testing::Values(IkCase{"AllThere", true, true, true, true},
                                           IkCase{"SwitchedOff", true, false, true, false},
                                           IkCase{"NoTarget", true, true, false, false},
                                           IkCase{"NoAnimator", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, TextureScrollSlidesTheMainTextureAlongItsWidthWithGameTime) {
    engine::Object& river = Place("River");
    auto& renderer = river.AddComponent<engine::MeshRenderer>();
    renderer.materials.front().texture = "textures/water.png";
    renderer.materials.front().textureScale = {4, 4};
    auto& scroll = river.AddComponent<TextureScroll>();
    world->RunSeconds(2);
    EXPECT_EQ(scroll.rend.Get(), &renderer);
    const engine::Material& material = renderer.materials.front();
    // The offset grows by 0.5 per second of game time. The first check ties it to the world clock,
    // the second to the plain number: 2 s give 1.0, with 0.02 left for frame rounding.
    EXPECT_NEAR(material.textureOffset.x, world->GetTime().time * 0.5, 1e-4);
    EXPECT_NEAR(material.textureOffset.x, 1.0, 0.02);
    EXPECT_EQ(material.textureOffset.y, 0);
    // The rest of the material is left as the author made it.
    EXPECT_EQ(material.texture, "textures/water.png");
    EXPECT_EQ(material.textureScale, glm::vec2(4, 4));
}

TEST_F(PresentationTest, TyreRotationTurnsByItsSpeedEveryFrameAboutItsOwnAxis) {
    engine::Object& wheel = Place("Wheel");
    // Tipped over first, so a turn about the world's axis instead of its own would show.
    wheel.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const glm::quat start = wheel.GetTransform().GetRotation();
    auto& tyre = wheel.AddComponent<TyreRotation>();
    tyre.speed = 3;
    world->RunFrames(10);
    // The speed is in degrees per frame: 3 x 10 frames = 30. Multiplying on the right of start
    // turns about the wheel's own x axis; on the left it would be the world's.
    const glm::quat expected = start * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. Above 0.9999
    // the two differ by less than about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(wheel.GetTransform().GetRotation(), expected)), 0.9999f);
}

TEST_F(PresentationTest, ScreenshotTakesOnePictureAtThreeTimesTheSizePerPressOfG) {
    Place("Camera").AddComponent<Screenshot>().captureName = "store_shot.png";
    auto& os = dynamic_cast<engine::HeadlessOsServices&>(world->GetOs());
    auto* input = world->GetSystem<engine::InputSystem>();
    // The headless services record calls, so shots are counted by call name.
    auto shots = [&] {
        int n = 0;
        for (const auto& call : os.Calls()) n += call.name == "CaptureScreenshot";
        return n;
    };
    input->PressKey(engine::KeyCode::H);
    world->RunFrames(2);
    input->ReleaseKey(engine::KeyCode::H);
    EXPECT_EQ(shots(), 0);

    input->PressKey(engine::KeyCode::G);
    world->RunFrames(5);  // held down: still one picture
    input->ReleaseKey(engine::KeyCode::G);
    // One frame with the key up lets the next press count as a new one.
    world->Step();
    ASSERT_EQ(shots(), 1);
    EXPECT_EQ(os.Calls().back(),
              (engine::HeadlessOsServices::Call{"CaptureScreenshot", "store_shot.png, 3"}));

    input->PressKey(engine::KeyCode::G);
    world->Step();
    EXPECT_EQ(shots(), 2);
}

TEST_F(PresentationTest, CursorLockHideHidesThePointerAndTakesItBackWhenLetGo) {
    auto& os = dynamic_cast<engine::HeadlessOsServices&>(world->GetOs());
    Place("Player").AddComponent<CursorLockHide>();
    world->Step();
    EXPECT_FALSE(os.CursorVisible());
    EXPECT_TRUE(os.CursorLocked());
    // The lock is taken away from outside. Getting it back after one frame shows that the
    // component asks for it again while running, not just at its start.
    os.SetCursorLocked(false);  // a focus change, say
    world->Step();
    EXPECT_TRUE(os.CursorLocked());
}

// A tween that only counts its restarts.
class CountingTween : public engine::Component, public kits::TweenAnimation {
  public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

TEST_F(PresentationTest, RestartTweenAnimationReplaysItsOwnAndItsChildrensTweensOnEveryShow) {
    engine::Object& panel = Place("Panel");
    // Inactive while it is being built, so that switching it on below is the first show, with the
    // tweens already in place.
    panel.SetActive(false);
    auto& own = panel.AddComponent<CountingTween>();
    engine::Object& title = world->CreateObject("Title", &panel);
    auto& child = title.AddComponent<CountingTween>();
    engine::Object& hidden = world->CreateObject("Hidden", &title);
    hidden.SetActive(false);
    auto& deep = hidden.AddComponent<CountingTween>();
    auto& restart = panel.AddComponent<RestartTweenAnimation>();

    panel.SetActive(true);
    // Three tweens: the panel's own, Title's, and the one on Hidden, which is found although its
    // object is inactive.
    EXPECT_EQ(restart.listOfAnimations.size(), 3u);
    EXPECT_EQ(own.restarts, 1);
    EXPECT_EQ(child.restarts, 1);
    EXPECT_EQ(deep.restarts, 1);

    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(own.restarts, 2);
    EXPECT_EQ(child.restarts, 2);

    // A tween destroyed since is passed over.
    world->DestroyImmediate(title);
    engine::LogCapture log;
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(own.restarts, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PresentationTest, RestartTweenAnimationPlaysATransformTweenAgainFromItsStart) {
    engine::Object& panel = Place("Panel");
    panel.SetActive(false);
    auto& slide = panel.AddComponent<kits::TransformTween>();
    slide.from = {0, -100, 0};
    slide.to = {0, 0, 0};
    slide.duration = 0.5f;
    panel.AddComponent<RestartTweenAnimation>();
    panel.SetActive(true);
    world->RunSeconds(1);
    ASSERT_TRUE(slide.IsComplete());
    EXPECT_EQ(panel.GetTransform().localPosition, glm::vec3(0, 0, 0));

    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_TRUE(slide.IsPlaying());
    // Checked before any frame runs: the restart has to put the panel at its start position at
    // once, or the first drawn frame could still show it at the end position.
    EXPECT_EQ(panel.GetTransform().localPosition, glm::vec3(0, -100, 0));
    world->RunSeconds(1);
    EXPECT_EQ(panel.GetTransform().localPosition, glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace game
