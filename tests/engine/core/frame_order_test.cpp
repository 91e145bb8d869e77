/*
 * Pins the order of phases inside World::Step and the point at which preference changes are
 * committed. Systems, a component and a render callback append to one shared trace, and a test
 * steps the world and compares the whole sequence. The trace and the commit list are held by raw
 * pointer, so they are declared before the world that may still write to them while it goes away.
 * The later tests cover destroys requested at the end of a frame, a throwing system and the quit
 * flag.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

class TracingSystem : public System {
  public:
    explicit TracingSystem(Trace* trace) : trace_(trace) {}
    void BeginFrame(World&) override { trace_->push_back("BeginFrame"); }
    void FixedStep(World&) override { trace_->push_back("FixedStep"); }
    void EndFrame(World& world) override {
        // Update changes a preference in each frame, so a plain "EndFrame" in the trace proves
        // that the commit came before this hook.
        trace_->push_back(world.GetPrefs().HasPendingChanges() ? "EndFrame(uncommitted)"
                                                               : "EndFrame");
    }
    void OnObjectDestroyed(Object& object) override {
        trace_->push_back("Destroyed " + object.GetName());
    }

  private:
    Trace* trace_;
};

class TracingComponent : public Component {
  public:
    Trace* trace = nullptr;
    void Start() override {
        trace->push_back("Start");
        // The routine waits before its first push, so "Routine" is missing from the first frame's
        // trace and appears from the second on.
        StartCoroutine(Loop());
        // The interval is far shorter than a frame, yet the call fires once per step, which is why
        // "Scheduled" appears once in each trace.
        InvokeRepeating([this] { trace->push_back("Scheduled"); }, 0, 0.001f);
    }
    void FixedUpdate() override { trace->push_back("FixedUpdate"); }
    void Update() override {
        trace->push_back("Update");
        GetWorld().GetPrefs().SetInt("frames", GetWorld().GetTime().frameCount);
    }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
    void OnGUI() override { trace->push_back("OnGUI"); }
    void OnDestroy() override { trace->push_back("OnDestroy"); }

  private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            trace->push_back("Routine");
        }
    }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Trace trace;
    World world;
    world.AddSystem<TracingSystem>(&trace);
    world.SetRenderCallback([&](World&) { trace.push_back("Render"); });
    Object& object = world.CreateObject("O");
    {
        // The guard keeps hooks back until the trace pointer is set, as the hooks use it without a
        // null check.
        auto hold = world.SuspendLifecycle();
        object.AddComponent<TracingComponent>().trace = &trace;
    }
    world.Step(0.02);
    EXPECT_THAT(trace, ElementsAre("BeginFrame", "Start", "FixedUpdate", "FixedStep", "Update",
                                   "Scheduled", "LateUpdate", "OnGUI", "Render", "EndFrame"));
    trace.clear();
    // The destroy is only queued here: the object still gets a full frame, and OnDestroy runs
    // after Render. Systems hear of the destroyed object after its own OnDestroy and before
    // EndFrame.
    world.Destroy(object);
    world.Step(0.02);
    EXPECT_THAT(trace, ElementsAre("BeginFrame", "FixedUpdate", "FixedStep", "Update", "Routine",
                                   "Scheduled", "LateUpdate", "OnGUI", "Render", "OnDestroy",
                                   "Destroyed O", "EndFrame"));
    EXPECT_EQ(world.GetPrefs().GetInt("frames"), 2);
    EXPECT_NE(world.GetSystem<TracingSystem>(), nullptr);
}

// Keeps the keys of every commit, so a test sees how a frame's changes were grouped.
class CommitRecorder : public PreferenceStore {
  public:
    explicit CommitRecorder(std::vector<Trace>* commits) : commits_(commits) {}
    void Commit() override {
        // The keys are copied before MarkCommitted empties the dirty set, and sorted so that the
        // expected lists don't depend on the order of the writes.
        Trace keys(DirtyKeys().begin(), DirtyKeys().end());
        std::sort(keys.begin(), keys.end());
        commits_->push_back(std::move(keys));
        MarkCommitted();
    }

  private:
    std::vector<Trace>* commits_;
};

// Writes a preference from every place game code runs in a frame.
class WritesEverywhere : public Component {
  public:
    Ref<Object> doomed;
    void Start() override {
        StartCoroutine(Loop());
        InvokeRepeating([this] { Write("Scheduled"); }, 0, 0.001f);
    }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override {
        Write("Update");
        // Destroying another object in mid-frame makes its OnDestroy write in that same frame, so
        // the write must join the same commit.
        if (doomed) Destroy(*doomed);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnGUI() override { Write("OnGUI"); }
    void OnDestroy() override { Write("OnDestroy"); }
    // A fresh value on every write, so no write is skipped as unchanged.
    void Write(const std::string& key) { GetWorld().GetPrefs().SetInt(key, ++writes); }
    // Shared by all instances and the render callback, because two writers use the same keys and a
    // counter of their own could repeat a value.
    static inline int writes = 0;

  private:
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            Write("Routine");
        }
    }
};

TEST(FrameOrder, EverythingAFrameChangesIsCommittedTogetherAtItsEnd) {
    std::vector<Trace> commits;
    WorldOptions options;
    options.prefs = std::make_unique<CommitRecorder>(&commits);
    World world(std::move(options));
    world.SetRenderCallback(
        [](World& w) { w.GetPrefs().SetInt("Render", ++WritesEverywhere::writes); });
    Object& doomed = world.CreateObject("Doomed");
    world.CreateObject("Writer").AddComponent<WritesEverywhere>();
    world.Step(0.02);  // starts the routine and the scheduled call
    // The first frame has no "Routine" or "OnDestroy" write, so its commits are dropped and only
    // the second frame is compared.
    commits.clear();

    world.Find("Writer")->GetComponent<WritesEverywhere>()->doomed = &doomed;
    doomed.AddComponent<WritesEverywhere>();
    world.Step(0.02);
    EXPECT_THAT(commits, ElementsAre(Trace{"FixedUpdate", "LateUpdate", "OnDestroy", "OnGUI",
                                           "Render", "Routine", "Scheduled", "Update"}));

    commits.clear();
    // The writer object is still alive here, so shutdown runs its OnDestroy, and that one write
    // must still reach the store.
    world.Shutdown();
    EXPECT_THAT(commits, ElementsAre(Trace{"OnDestroy"})) << "what the quit's destroy hooks write";
}

class FailingSystem : public System {
  public:
    void BeginFrame(World&) override { throw std::runtime_error("device lost"); }
};

// What a scene activation at the end of a frame wakes, and destroys at once.
class DestroysItselfOnAwake : public Component {
  public:
    bool* started = nullptr;
    // Runs inside AddComponent, before the caller has set `started`. The destroy is deferred, so
    // the returned reference can still be assigned through.
    void Awake() override { GetWorld().Destroy(GetGameObject()); }
    void Start() override { *started = true; }
};

class ActivatesAtEndOfFrame : public System {
  public:
    explicit ActivatesAtEndOfFrame(bool* started) : started_(started) {}
    void EndFrame(World& world) override {
        // Creates the object in the first frame only, so the second step shows just what became of
        // that one.
        if (done_) return;
        done_ = true;
        world.CreateObject("Second copy").AddComponent<DestroysItselfOnAwake>().started = started_;
    }

  private:
    bool* started_;
    bool done_ = false;
};

TEST(FrameOrder, DestroysRequestedAsAnActivatedSceneWakesTakeEffectThatFrame) {
    World world;
    bool started = false;
    world.AddSystem<ActivatesAtEndOfFrame>(&started);
    world.Step();
    EXPECT_EQ(world.Find("Second copy"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // A Start left waiting from the first frame would run in this step and set the flag.
    world.Step();
    EXPECT_FALSE(started);
}

TEST(FrameOrder, FailingSystemIsLoggedAndTheFrameGoesOn) {
    World world;
    world.AddSystem<FailingSystem>();
    int renders = 0;
    world.SetRenderCallback([&](World&) { ++renders; });
    LogCapture log;
    world.RunFrames(2);
    EXPECT_EQ(renders, 2);
    // The entry names the system type and the phase before the exception's text, and the render
    // count shows that both frames still reached Render.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FailingSystem.BeginFrame: device lost"));
}

TEST(FrameOrder, QuitRequestIsOnlyAFlag) {
    World world;
    world.RequestQuit();
    EXPECT_TRUE(world.QuitRequested());
    // The request leaves stepping to the caller, so this frame still counts. Only Shutdown makes
    // the next Step do nothing.
    world.Step();
    EXPECT_EQ(world.GetTime().frameCount, 1);
    world.Shutdown();
    world.Step();
    EXPECT_EQ(world.GetTime().frameCount, 1) << "a shut-down world does not step";
}

}  // namespace
}  // namespace engine
