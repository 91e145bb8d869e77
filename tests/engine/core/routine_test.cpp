/*
 * Checks coroutines and scheduled calls: when they start, resume, stop and fail. Runner's routines
 * append a name and the current frame number to `marks`, and the tests step the world and compare
 * those marks. A routine runs to its first wait inside StartCoroutine and is resumed by later
 * steps. With the default frame of 1/60 s, delays turn into exact frame numbers, so half a second
 * is 30 frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Each routine writes "name@frame" when it reaches a point, so tests read when things happened.
class Runner : public Component {
  public:
    std::vector<std::string> marks;

    void Mark(const std::string& what) {
        marks.push_back(what + "@" + std::to_string(GetWorld().GetTime().frameCount));
    }

    Routine Ticker() {
        for (;;) {
            // Marks before waiting, so the first tick carries the frame in which the routine was
            // started.
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine Scaled(float seconds) {
        co_await WaitForSeconds{seconds};
        Mark("scaled");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark("real");
    }
    Routine Until(const bool* flag) {
        // Only the pointer is captured, so the flag must live as long as the routine may still
        // poll it.
        co_await WaitUntil{[flag] { return *flag; }};
        Mark("until");
    }
    Routine Inner() {
        Mark("inner-begin");
        co_await NextFrame{};
        co_await NextFrame{};
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-begin");
        co_await Inner();
        Mark("outer-end");
    }
    // Taking the shared pointer by value keeps the operation alive in the coroutine's own frame
    // while it waits.
    Routine Operation(std::shared_ptr<AsyncOperation> op) {
        co_await WaitFor(op);
        Mark("op");
    }
    Routine Throws() {
        // The wait moves the failure out of StartCoroutine and into a later step, where the world
        // has to catch it.
        co_await NextFrame{};
        Ref<Object> empty;
        empty->SetActive(false);
        Mark("unreachable");
    }
    Routine StopsItself() {
        Mark("self");
        // Stopping does not cut off the code that is running: it goes on to the next wait and is
        // never resumed from there.
        StopAllCoroutines();
        co_await NextFrame{};
        Mark("after-stop");
    }
};

struct RoutineTest : ::testing::Test {
    // Declared first because the object and the runner are created from it.
    World world;
    Object& object = world.CreateObject("Owner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInStartThenOncePerFrame) {
    runner.StartCoroutine(runner.Ticker());
    world.RunFrames(2);
    EXPECT_THAT(runner.marks, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButScheduledCallsKeepRunning) {
    int calls = 0;
    runner.StartCoroutine(runner.Ticker());
    runner.InvokeRepeating([&] { ++calls; }, 0.5f, 0.5f, "Repeat");
    world.RunFrames(1);
    object.SetActive(false);
    // At 60 frames a second this is 120 frames. The repeat fires at 0.5, 1.0, 1.5 and 2.0 s, and
    // the frame run earlier is too short to bring a fifth call within reach.
    world.RunSeconds(2.0);
    EXPECT_THAT(runner.marks, ElementsAre("tick@0", "tick@1"));
    EXPECT_EQ(calls, 4) << "0.5, 1.0, 1.5, 2.0";
    EXPECT_TRUE(runner.IsInvoking("Repeat"));

    object.SetActive(true);
    world.Step();
    EXPECT_EQ(runner.marks.size(), 2u) << "stopped routines do not come back";
}

// Every way of leaving the active hierarchy stops the routines; a disabled component keeps them.
// Scheduled calls run on in every case.
struct LeaveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments.
    void (*leave)(Object& owner, Object& parent, Object& inactive, Runner& runner);
    bool routinesStop;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class LeavingTheHierarchy : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheHierarchy, StopsRoutinesButNotScheduledCalls) {
    World world;
    Object& parent = world.CreateObject("Parent");
    Object& owner = world.CreateObject("Owner", &parent);
    Object& inactive = world.CreateObject("Inactive");
    inactive.SetActive(false);
    auto& runner = owner.AddComponent<Runner>();
    int calls = 0;
    runner.StartCoroutine(runner.Ticker());
    runner.InvokeRepeating([&] { ++calls; }, 0.5f, 0.5f, "Repeat");
    world.Step();

    GetParam().leave(owner, parent, inactive, runner);
    world.RunSeconds(1.0);
    // A stopped routine has ticked at the start and in the one step, which makes 2. One that
    // survives adds 60 more in the following second, which makes 62.
    const size_t ticks = GetParam().routinesStop ? 2u : 62u;
    EXPECT_EQ(runner.marks.size(), ticks);
    EXPECT_EQ(calls, 2) << "0.5 s and 1.0 s";
    EXPECT_TRUE(runner.IsInvoking("Repeat"));
}

INSTANTIATE_TEST_SUITE_P(
    Routines, LeavingTheHierarchy,
    ::testing::Values(
        LeaveCase{"OwnObjectDeactivated",
                  [](Object& owner, Object&, Object&, Runner&) { owner.SetActive(false); }, true},
        LeaveCase{"ParentDeactivated",
                  [](Object&, Object& parent, Object&, Runner&) { parent.SetActive(false); }, true},
        LeaveCase{
            "MovedUnderAnInactiveParent",
            [](Object& owner, Object&, Object& inactive, Runner&) { owner.SetParent(&inactive); },
            true},
        LeaveCase{"ComponentDisabled",
                  [](Object&, Object&, Object&, Runner& runner) { runner.SetEnabled(false); },
                  false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopRoutines) {
    runner.StartCoroutine(runner.Ticker());
    runner.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(runner.marks.size(), 3u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
    object.SetActive(false);
    LogCapture log;
    // Calling Ticker only creates the routine. Its body first runs when StartCoroutine accepts it,
    // so a refusal leaves no mark and returns a false handle.
    EXPECT_FALSE(runner.StartCoroutine(runner.Ticker()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Owner: "));
    EXPECT_TRUE(runner.marks.empty());
}

TEST_F(RoutineTest, TimeScaleZeroStallsScaledWaitsButNotRealtimeWaits) {
    world.GetTime().timeScale = 0;
    runner.StartCoroutine(runner.Scaled(0.5f));
    runner.StartCoroutine(runner.Realtime(0.5f));
    // RunSeconds counts unscaled time and runs 120 frames even at scale 0. The realtime wait ends
    // at frame 30, and the scaled one makes no progress.
    world.RunSeconds(2.0);
    EXPECT_THAT(runner.marks, ElementsAre("real@30"));
    world.GetTime().timeScale = 1;
    // The scaled wait still needs its full 0.5 s, which is 30 frames after frame 120, hence 150.
    world.RunSeconds(0.5);
    EXPECT_THAT(runner.marks, ElementsAre("real@30", "scaled@150"));
}

// Scaled waits, scheduled calls and delayed destroys all count scaled seconds; only the realtime
// wait counts frames of real time.
TEST_F(RoutineTest, ScaledDelaysStretchWithTheTimeScaleAndRealtimeWaitsDoNot) {
    // At half speed one scaled second takes 120 frames, while the realtime second still takes 60.
    world.GetTime().timeScale = 0.5f;
    runner.StartCoroutine(runner.Scaled(1));
    runner.StartCoroutine(runner.Realtime(1));
    runner.Invoke([&] { runner.Mark("invoke"); }, 1);
    Object& doomed = world.CreateObject("Doomed");
    Ref<Object> doomedRef(&doomed);
    world.Destroy(doomed, 1);
    int destroyedAt = 0;
    for (int frame = 0; frame < 150; ++frame) {
        world.Step();
        // The reference turns false once its object is destroyed. The zero check keeps the first
        // such frame from being overwritten by later ones.
        if (!doomedRef && destroyedAt == 0) destroyedAt = world.GetTime().frameCount;
    }
    // Both scaled delays end in frame 120, where routines are resumed before scheduled calls run.
    EXPECT_THAT(runner.marks, ElementsAre("real@60", "scaled@120", "invoke@120"));
    EXPECT_EQ(destroyedAt, 120);
}

TEST_F(RoutineTest, ScaledWaitIsExactOnTheVirtualClock) {
    runner.StartCoroutine(runner.Scaled(1.5f));
    // 1.5 s is 90 frames, so stopping one short shows that the wait neither ends early nor drifts
    // late.
    world.RunFrames(89);
    EXPECT_TRUE(runner.marks.empty());
    world.Step();
    EXPECT_THAT(runner.marks, ElementsAre("scaled@90"));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool flag = false;
    runner.StartCoroutine(runner.Until(&flag));
    world.RunFrames(3);
    EXPECT_TRUE(runner.marks.empty());
    flag = true;
    world.Step();
    EXPECT_THAT(runner.marks, ElementsAre("until@4"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner.StartCoroutine(runner.Outer());
    world.RunFrames(3);
    EXPECT_THAT(runner.marks,
                ElementsAre("outer-begin@0", "inner-begin@0", "inner-end@2", "outer-end@2"));
}

TEST_F(RoutineTest, WaitForAsyncOperation) {
    auto op = std::make_shared<AsyncOperation>();
    runner.StartCoroutine(runner.Operation(op));
    world.RunFrames(2);
    EXPECT_TRUE(runner.marks.empty());
    op->isDone = true;
    world.Step();
    EXPECT_THAT(runner.marks, ElementsAre("op@3"));

    runner.StartCoroutine(runner.Operation(op));  // already done: goes on at once
    EXPECT_THAT(runner.marks, ElementsAre("op@3", "op@3"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLoggedWithThePath) {
    LogCapture log;
    auto handle = runner.StartCoroutine(runner.Throws());
    world.RunFrames(2);
    // The entry gives the object's path, then the component type with "routine", then the
    // exception's text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Owner: Runner.routine: empty reference"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(world.IsRoutineRunning(handle));
    EXPECT_TRUE(runner.marks.empty());
}

TEST_F(RoutineTest, StopCoroutineAndStopFromInside) {
    auto handle = runner.StartCoroutine(runner.Ticker());
    world.Step();
    runner.StopCoroutine(handle);
    world.Step();
    EXPECT_THAT(runner.marks, ElementsAre("tick@0", "tick@1"));

    runner.marks.clear();
    // Two steps have run by now, hence "self@2". The missing "after-stop" shows that the routine
    // was not resumed.
    runner.StartCoroutine(runner.StopsItself());
    world.RunFrames(2);
    EXPECT_THAT(runner.marks, ElementsAre("self@2"));
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutinesAndCalls) {
    int calls = 0;
    runner.StartCoroutine(runner.Ticker());
    runner.Invoke([&] { ++calls; }, 0.1f);
    // Removes only the component, and the object stays. The runner must not be touched after the
    // frames below, so the checks use the counter and the object.
    runner.Destroy(runner);
    // The call was due at 0.1 s, about frame 6, so ten frames would show it if it had survived.
    world.RunFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(object.GetComponent<Runner>(), nullptr);
}

TEST_F(RoutineTest, InvokeOnceAfterDelayAndCancelByName) {
    std::vector<int> frames;
    runner.Invoke([&] { frames.push_back(world.GetTime().frameCount); }, 1.0f, "Once");
    runner.Invoke([&] { frames.push_back(-1); }, 1.0f, "Cancelled");
    runner.CancelInvoke("Cancelled");
    EXPECT_TRUE(runner.IsInvoking("Once"));
    EXPECT_FALSE(runner.IsInvoking("Cancelled"));
    // Three seconds leave room for a second call, so the single entry at frame 60 shows that
    // Invoke does not repeat.
    world.RunSeconds(3.0);
    EXPECT_THAT(frames, ElementsAre(60));
    EXPECT_FALSE(runner.IsInvoking("Once"));
}

TEST_F(RoutineTest, ScheduledCallMayCancelItselfAndFailuresAreContained) {
    int calls = 0;
    // Declared first and captured by reference because the callback needs the handle that
    // InvokeRepeating returns. Even with a delay of 0 the first call waits for a step, so the
    // handle is set by then.
    ScheduleHandle handle;
    handle = runner.InvokeRepeating(
        [&] {
            if (++calls == 3) runner.CancelInvoke(handle);
        },
        0, 0.1f);
    runner.Invoke([] { throw SetupError("boom"); }, 0, "Broken");
    LogCapture log;
    // Leaves time for about ten calls, so a count of three shows that cancelling from inside the
    // callback took effect, and that the throwing call beside it did not disturb the repeat.
    world.RunSeconds(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Owner: Runner.Broken: boom"));
}

}  // namespace
}  // namespace engine
