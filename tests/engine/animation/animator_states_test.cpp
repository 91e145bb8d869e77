/*
 * Plays controllers on a small figure in a headless world and checks states, fades, blends,
 * events, transitions, joint binding and looking at a point. A typical test picks a state or sets
 * parameters, advances the world so that the animator updates, and then reads the joints'
 * transforms. Events are recorded twice, by a component with a registered method and by a listener
 * in code. Clip lengths, angles and event times come from the fixture files, so the expected
 * numbers change with those.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/look_at.h"
#include "engine/core/log.h"
#include "engine/reflection/registry.h"
#include "tests/engine/animation/animation_fixture.h"

namespace engine {
namespace {

using animation_test::AnimatedFigure;
using animation_test::YawOf;

// Receives events the way a game component would: through its registered operation.
class EventLog : public Component {
  public:
    std::vector<std::string> heard;
    void OnAnimationEvent(std::string name) { heard.push_back(std::move(name)); }
    static void Reflect(TypeBuilder<EventLog>& t) {
        t.Method("OnAnimationEvent", &EventLog::OnAnimationEvent);
    }
};

class AnimatorStates : public AnimatedFigure {
  protected:
    AnimatorStates() {
        // Runs for each test, so registering the same type under the same name again has to be
        // allowed.
        RegisterComponent<EventLog>("AnimationEventLog");
        log = &figure->AddComponent<EventLog>();
        animator->onAnimationEvent.Add([this](const AnimationEvent& e) {
            // State and name are copied into a new string, so the record does not depend on the
            // event after the call.
            fromCode.push_back(std::string(e.state) + ":" + std::string(e.name));
        });
        Use("animations/controllers/test.controller.json");
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(log->heard.begin(), log->heard.end(), name));
    }

    EventLog* log = nullptr;
    std::vector<std::string> fromCode;
};

TEST_F(AnimatorStates, EntersTheStartStateAndPosesJointsOnTopOfTheirRest) {
    // No state was asked for, so this step enters the controller's start state.
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    animator->Play("posed");
    world.Step();
    EXPECT_NEAR(ArmPitch(), 60, 0.01f);
    EXPECT_NEAR(leg->GetTransform().localPosition.y, 1.5f, 1e-5f);  // rest 1 + offset 0.5
    EXPECT_EQ(animator->FindJoint("leg"), leg);
}

TEST_F(AnimatorStates, CrossFadeMovesTheWeightOverItsTime) {
    world.Step();
    animator->CrossFade("posed", 0.5f);
    // 15 frames of 1/60 s are half of the 0.5 s fade. Idle leaves the arm at 0° and posed turns it
    // to 60°, which gives 30°; the leg gets half of its 0.5 offset, 1.25.
    Run(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(animator->GetStateWeight("posed"), 0.5f, 1e-4f);
    EXPECT_NEAR(animator->GetStateWeight("idle"), 0.5f, 1e-4f);
    EXPECT_NEAR(ArmPitch(), 30, 0.05f);
    EXPECT_NEAR(leg->GetTransform().localPosition.y, 1.25f, 1e-4f);
    Run(0.25);
    EXPECT_FALSE(animator->IsInTransition());
    // Compared exactly: once the fade is over the old state has no weight left, not just a small
    // one.
    EXPECT_EQ(animator->GetStateWeight("idle"), 0);
    EXPECT_NEAR(ArmPitch(), 60, 0.01f);
}

TEST_F(AnimatorStates, AFadeInterruptedByAnotherKeepsTheWeightsSummingToOne) {
    world.Step();
    animator->CrossFade("posed", 0.5f);
    Run(0.25);
    // The new fade starts while idle and posed hold 0.5 each. After 0.1 of 0.5 s swing has 0.2,
    // and the other 0.8 is shared in the old proportion, 0.4 each, so their ratio stays 1.
    animator->CrossFade("swing", 0.5f);
    Run(0.1);
    const float sum = animator->GetStateWeight("idle") + animator->GetStateWeight("posed") +
                      animator->GetStateWeight("swing");
    EXPECT_NEAR(sum, 1, 1e-4f);
    EXPECT_NEAR(animator->GetStateWeight("swing"), 0.2f, 1e-3f);
    EXPECT_NEAR(animator->GetStateWeight("posed") / animator->GetStateWeight("idle"), 1, 1e-3f);
}

// The clips sit at speeds 0 and 2. Speed 0.5 is a quarter of the way: 60° * 0.25 = 15°, and the
// leg is at 1 + 0.5 * 0.25 = 1.125. Speed 9 holds the last clip's pose, and -3 expects the same
// pose as 0.
struct BlendCase {
    float speed;
    float pitch;
    float legY;
};

class AnimatorBlend : public AnimatorStates, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AnimatorBlend, MixesTheTwoNearestClipsBySpeed) {
    animator->Play("move");
    animator->SetFloat("speed", GetParam().speed);
    world.Step();
    // Weighted rotations are summed and normalized: within half a degree of a slerp here.
    EXPECT_NEAR(ArmPitch(), GetParam().pitch, 0.5f);
    EXPECT_NEAR(leg->GetTransform().localPosition.y, GetParam().legY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorBlend,
                         ::testing::Values(BlendCase{-3, 0, 1}, BlendCase{0, 0, 1},
                                           BlendCase{0.5f, 15, 1.125f}, BlendCase{1, 30, 1.25f},
                                           BlendCase{2, 60, 1.5f}, BlendCase{9, 60, 1.5f}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(AnimatorStates, ABlendRunsAtTheMixOfItsClipLengths) {
    animator->Play("move");
    animator->SetFloat("speed", 1);  // halfway between a 1 s and a 2 s clip: 1.5 s a pass
    Run(0.75);
    // 0.75 s of a 1.5 s pass is 0.5. The length of either clip alone would give 0.75 or 0.375.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorStates, LoopEventsFireOncePerPassAndNeverWithoutTime) {
    animator->Play("swing");
    // Stops short of 3.0 s, where a fourth start would fire.
    Run(170.0 / 60);  // 2.83 s: three starts (0, 1, 2) and three ticks (0.25, 1.25, 2.25)
    EXPECT_EQ(Count("start"), 3);
    EXPECT_EQ(Count("tick"), 3);
    EXPECT_EQ(fromCode.size(), 6u);
    EXPECT_EQ(fromCode.front(), "swing:start");
    // Frames go on running, but no time passes in them, so neither the state's time nor its events
    // may move.
    world.GetTime().timeScale = 0;
    const float before = animator->GetCurrentStateTime();
    Run(2);
    EXPECT_EQ(log->heard.size(), 6u);
    EXPECT_EQ(animator->GetCurrentStateTime(), before);
}

// The start event lies at time 0, so it must be neither sent during the standstill nor lost by it.
// The 0.2 s run ends before the tick at 0.25.
TEST_F(AnimatorStates, AStateStartedWhileTimeStandsStillFiresItsStartEventOnceTimeMoves) {
    world.GetTime().timeScale = 0;
    animator->Play("swing");
    Run(1);
    EXPECT_TRUE(log->heard.empty());
    world.GetTime().timeScale = 1;
    Run(0.2);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"start"}));
}

TEST_F(AnimatorStates, AStateFadingOutStopsFiringBelowTheThreshold) {
    animator->Play("swing");
    // The start event fires here at full weight, before the fade begins.
    Run(0.1);
    animator->CrossFade("idle", 1.0f);
    // Swing goes on fading: its tick at 0.25 comes at weight 0.85 and fires; its start at 1.0
    // comes at weight 0.1 and does not.
    Run(1.2);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"start", "tick"}));
}

TEST_F(AnimatorStates, AOnceStateFiresEachEventOnceThenHandsOver) {
    animator->Play("strike");
    Run(0.45);
    EXPECT_EQ(animator->GetCurrentStateName(), "strike");
    // The run goes from 0.45 to 0.55 s and crosses the end of the clip. The events near the end
    // must still be sent before the next state takes over.
    Run(0.1);  // past its end
    EXPECT_EQ(log->heard, (std::vector<std::string>{"hit_start", "hit_end", "done"}));
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    EXPECT_TRUE(animator->IsInTransition());
    // The hand-over fades for 0.2 s. The old state is still present during that time, but must not
    // send its events again.
    Run(0.2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmYaw(), 0, 0.01f);
    EXPECT_NEAR(ArmPitch(), 0, 0.01f);
    EXPECT_EQ(log->heard.size(), 3u);
}

// The run lasts far longer than the clip: normalized time stops at 1 and the three events are not
// repeated while the pose is held.
TEST_F(AnimatorStates, AOnceStateWithoutAFollowerHoldsItsLastPose) {
    animator->Play("held");
    Run(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "held");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 1);
    EXPECT_NEAR(ArmYaw(), 90, 0.01f);
    EXPECT_EQ(log->heard.size(), 3u);
}

TEST_F(AnimatorStates, SpeedAndStateSpeedScaleTime) {
    animator->speed = 2;
    animator->Play("fast");  // the state runs at twice the clip's pace too
    // 0.25 s at animator speed 2 and state speed 2 makes 1.0 s of state time. The normalized time
    // reads 1 there, not 0, so it is not wrapped at the end of a pass.
    Run(0.25);
    EXPECT_NEAR(animator->GetCurrentStateTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorStates, ATriggerFiresItsTransitionAndIsConsumed) {
    // Enters idle first, because the transition on "go" to strike leaves from there; from swing
    // the same trigger leads to held.
    world.Step();
    animator->SetTrigger("go");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "strike");
    world.Step();
    EXPECT_FALSE(animator->GetTrigger("go"));
}

TEST_F(AnimatorStates, BoolIntAndFloatConditionsMustAllHold) {
    world.Step();
    animator->SetBool("guard", true);
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");  // mode is still 0
    animator->SetInteger("mode", 2);
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "move");
    // Guard and mode still hold, so idle may lead on to move again; the state is therefore read
    // after a single step.
    animator->SetFloat("speed", -1);
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
}

TEST_F(AnimatorStates, AfterHoldsATransitionBackUntilThatPointOfTheState) {
    animator->Play("swing");
    Run(1.0);
    animator->SetTrigger("go");  // at 1.0 of a pass of 1 s: too early for "after": 1.5
    Run(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(), "swing");
    Run(0.5);
    // Set again at 1.6, so the result does not depend on whether the early trigger is still
    // waiting.
    animator->SetTrigger("go");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "held");
}

TEST_F(AnimatorStates, AnAnyStateTransitionDoesNotRestartItsOwnTarget) {
    world.Step();
    // The bool stays true, so the condition holds on later frames too. If the transition could
    // enter the state it is already in, posed would restart again and again and its time would
    // stay near 0.
    animator->SetBool("pose", true);
    Run(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "posed");
    EXPECT_GT(animator->GetCurrentStateTime(), 0.9f);
}

TEST_F(AnimatorStates, AnUnknownStateLogsOnceAndLeavesTheRestPose) {
    // Moves the joints away from rest first, so that their return to it can be seen.
    animator->Play("posed");
    world.Step();
    ASSERT_NEAR(ArmPitch(), 60, 0.01f);
    LogCapture capture;
    animator->Play("Nope");
    animator->Play("Nope");
    world.Step();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("no state \"Nope\""));
    // The unknown name still becomes the current state; the animator does not fall back to the
    // start state.
    EXPECT_EQ(animator->GetCurrentStateName(), "Nope");
    EXPECT_NEAR(ArmPitch(), 0, 0.01f);
    EXPECT_NEAR(leg->GetTransform().localPosition.y, 1.0f, 1e-6f);
}

TEST_F(AnimatorStates, MissingJointsAreSkippedAndNamedOnce) {
    LogCapture capture;
    // This state's clip also has a track for "tail", which the figure lacks. The arm's track must
    // play regardless.
    animator->Play("tailed");
    world.Step();
    EXPECT_NEAR(ArmPitch(), 20, 0.01f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("\"tail\"")) << capture.Lines().front();
    world.CreateObject("prop", arm);  // a changed tree binds again, without a second warning
    world.Step();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorStates, AJointAddedOrRemovedLaterIsNoticed) {
    animator->Play("tailed");
    world.Step();
    Object& tail = world.CreateObject("tail", figure);
    world.Step();
    // The new joint is posed on the next step, without another Play.
    EXPECT_NEAR(YawOf(tail.GetTransform().localRotation), 30, 0.01f);
    world.Destroy(*arm);
    Run(0.5);  // must not touch the destroyed arm
    EXPECT_EQ(animator->FindJoint("arm"), nullptr);
    EXPECT_NEAR(YawOf(tail.GetTransform().localRotation), 30, 0.01f);
}

TEST_F(AnimatorStates, JointsUnderAnotherAnimatorBelongToIt) {
    Object& rider = world.CreateObject("Rider", figure);
    rider.AddComponent<Animator>();
    Object& riderArm = world.CreateObject("arm", &rider);
    // Leaves the rider's arm as the only object of that name below the figure. With the figure's
    // own arm still there, finding a joint would prove nothing.
    world.DestroyImmediate(*arm);
    animator->Play("posed");
    world.Step();
    EXPECT_EQ(animator->FindJoint("arm"), nullptr);
    // The rider's animator has no controller, so its arm must keep exactly the identity rotation.
    EXPECT_EQ(riderArm.GetTransform().localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(AnimatorStates, AMissingClipLogsAndItsStateHoldsTheRestPose) {
    // Captures before the controller is assigned, so an error is caught whether it is logged on
    // assignment or on a later step.
    LogCapture capture;
    Use("animations/controllers/missing_clip.controller.json");
    animator->Play("ghost");
    Run(0.5);
    EXPECT_TRUE(capture.Contains("states.ghost.clip")) << capture.Lines().front();
    // One error for 30 frames, so the failure is not logged again on each update.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_NEAR(ArmPitch(), 0, 1e-4f);
}

TEST_F(AnimatorStates, ABrokenControllerLogsOnceAndPosesNothing) {
    LogCapture capture;
    Use("animations/controllers/broken.controller.json");
    Object& other = world.CreateObject("Other");
    Animator& second = other.AddComponent<Animator>();
    // Two animators share the broken controller, and the load is still reported once for both.
    second.controller = animator->controller;
    // A pose set by hand shows that nothing is written at all. Going back to rest, as with a
    // missing clip, would turn these 10° into 0°.
    arm->GetTransform().localRotation = Transform::EulerToQuat({10, 0, 0});
    animator->Play("idle");
    Run(0.5);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("broken.controller.json"));
    EXPECT_NEAR(ArmPitch(), 10, 1e-3f);  // untouched
}

TEST_F(AnimatorStates, SwappingTheControllerPutsTheOldJointsBackToRest) {
    animator->Play("posed");
    world.Step();
    // With an empty reference there is no state left to pose the arm, so the step must undo the
    // 60° instead of leaving the joint there.
    animator->controller = {};
    world.Step();
    EXPECT_NEAR(ArmPitch(), 0, 1e-4f);
}

// The current state is looked up by name in the new controller. "swing" is missing there, so the
// start state "rest" takes over, while "posed" exists in both and goes on. Neither swap counts as
// a request for an unknown state, so no warning is logged.
TEST_F(AnimatorStates, ASwappedControllerGoesOnInTheSameStateOrFromItsStart) {
    LogCapture capture;
    animator->Play("swing");
    world.Step();
    Use("animations/controllers/other.controller.json");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "rest");  // it has no "swing"
    animator->Play("posed");
    world.Step();
    Use("animations/controllers/test.controller.json");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "posed");
    EXPECT_FALSE(capture.Contains("no state"));
}

TEST_F(AnimatorStates, AnEventListenerMaySwitchStates) {
    animator->onAnimationEvent.Add([this](const AnimationEvent& e) {
        // The state changes inside the event call, so the animator must cope with a switch before
        // its listeners have returned. If strike went on or restarted, hit_start could be heard
        // twice.
        if (e.name == "hit_start") animator->CrossFade("posed", 0.1f);
    });
    animator->Play("strike");
    Run(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(), "posed");
    EXPECT_EQ(Count("hit_start"), 1);
}

class LookAt : public AnimatedFigure {
  protected:
    LookAt() {
        neck = &world.CreateObject("neck", figure);
        neck->GetTransform().localPosition = {0, 1.5f, 0};
        head = &world.CreateObject("head", neck);
        head->GetTransform().localPosition = {0, 0.1f, 0};
        Use("animations/controllers/test.controller.json");
    }
    // Degrees from +Z, positive toward +X. It is read from the direction the head faces, not from
    // its local rotation, so the neck's share of the turn is included.
    float HeadYaw() const {
        const glm::vec3 f = head->GetTransform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    Object* neck = nullptr;
    Object* head = nullptr;
};

TEST_F(LookAt, TurnsHeadAndNeckTowardThePointWithinTheLimit) {
    // The neck at 1.5 plus the head at 0.1 gives 1.6. Targets at this height need a turn to the
    // side only, without any pitch.
    const glm::vec3 eye = {0, 1.6f, 0};
    animator->SetLookAtWeight(1);
    animator->SetLookAtPosition(
        eye + glm::vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))));
    world.Step();
    EXPECT_NEAR(HeadYaw(), 30, 0.5f);
    EXPECT_GT(YawOf(neck->GetTransform().localRotation), 5);  // the neck takes its share
    // This point lies 135° to the side, past the limit, so the head stops at the largest yaw on
    // that same side.
    animator->SetLookAtPosition(eye + glm::vec3(1, 0, -1));   // behind, to the right
    world.Step();
    EXPECT_NEAR(HeadYaw(), kLookAtMaxYaw, 0.5f);
    // Zero weight gives the head back to the animation within a single step, with no easing out.
    animator->SetLookAtWeight(0);
    world.Step();
    EXPECT_NEAR(HeadYaw(), 0, 1e-3f);
}

}  // namespace
}  // namespace engine
