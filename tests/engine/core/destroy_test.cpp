/*
 * Checks when destroyed objects and components disappear and which hooks run on the way. Destroy
 * only marks its target, and removal follows at the end of a Step, while DestroyAllExceptSurvivors
 * and Shutdown act at once. Small components make these calls or look around from inside their own
 * hooks, and the tests observe the outcome through refs that turn empty, a journal of hook calls
 * and lookups in the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hook_recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using ::testing::ElementsAre;
using testing::Journal;

// Destroys its target from Update and notes whether the ref still holds within the same call. Once
// the target is gone the early return keeps that first answer.
class DestroysInUpdate : public Component {
  public:
    Ref<Object> target;
    bool stillThereAfterCall = false;
    void Update() override {
        if (!target) return;
        Destroy(*target);
        stillThereAfterCall = static_cast<bool>(target);
    }
};

// Killer is created last, so Victim and Child still get their Update in the frame that destroys
// them. The journal also fixes the order of removal: OnDisable for the whole tree, parent first,
// and only then OnDestroy for the whole tree.
TEST(Destroy, TakesEffectAtEndOfFrameThenRefsReadEmpty) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& victim = world.CreateObject("Victim");
    Object& child = world.CreateObject("Child", &victim);
    AddRecorder(victim, journal);
    AddRecorder(child, journal);
    auto& killer = world.CreateObject("Killer").AddComponent<DestroysInUpdate>();
    killer.target = &victim;
    // Child is never passed to Destroy; its ref must empty because it goes with its parent.
    Ref<Object> childRef(&child);

    world.Step();
    EXPECT_TRUE(killer.stillThereAfterCall);
    EXPECT_FALSE(killer.target);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("Victim"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_THAT(journal, ElementsAre("Victim.Awake", "Victim.OnEnable", "Child.Awake",
                                     "Child.OnEnable", "Victim.Start", "Child.Start",
                                     "Victim.Update", "Child.Update", "Victim.OnDisable",
                                     "Child.OnDisable", "Victim.OnDestroy", "Child.OnDestroy"));
}

// Removal comes after the destroy hooks: OnDestroy still reaches its place in the scene and the
// rest of the tree that goes with it (to unregister, hand things back); afterwards it is gone.
struct SeenOnDestroy {
    bool listedByParent = false;
    bool part = false;
};

class LooksAroundOnDestroy : public Component {
  public:
    Ref<Object> part;
    // Points to a result kept by the test, because the component no longer exists when the result
    // is read. It must be set before the object is destroyed, as OnDestroy writes through it
    // unchecked.
    SeenOnDestroy* seen = nullptr;
    void OnDestroy() override {
        Object* parent = GetGameObject().GetParent();
        // True only if the parent's lookup by name returns this very object.
        seen->listedByParent = parent && parent->Find("Doomed") == &GetGameObject();
        seen->part = static_cast<bool>(part);
    }
};

TEST(Destroy, DestroyHooksRunBeforeTheTreeIsRemoved) {
    World world;
    Object& root = world.CreateObject("Root");
    Object& doomed = world.CreateObject("Doomed", &root);
    Object& part = world.CreateObject("Part", &doomed);
    SeenOnDestroy seen;
    auto& looker = doomed.AddComponent<LooksAroundOnDestroy>();
    looker.part = &part;
    looker.seen = &seen;
    Ref<Object> partRef(&part);
    world.Destroy(doomed);
    world.Step();
    EXPECT_TRUE(seen.listedByParent);
    EXPECT_TRUE(seen.part);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(root.GetChildCount(), 0);
}

TEST(Destroy, WithDelayWaitsForScaledTime) {
    World world;
    Object& object = world.CreateObject("Late");
    Ref<Object> ref(&object);
    world.Destroy(object, 1.0f);
    // 59 steps must fall short of the 1.0 s delay and the next one must reach it. That fits a step
    // of 1/60 s (59/60 = 0.983), so another default step length would need other counts here.
    world.RunFrames(59);
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST(Destroy, ComponentAloneLeavesTheObject) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& object = world.CreateObject("O");
    auto& recorder = AddRecorder(object, journal);
    Ref<testing::HookRecorder> ref(&recorder);
    world.Destroy(recorder);
    // The component reports itself destroyed right after the call, but the ref empties only once
    // Step has removed it.
    EXPECT_TRUE(recorder.IsDestroyed());
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(object.Components().empty());
    EXPECT_EQ(world.Find("O"), &object);
    EXPECT_EQ(journal.back(), "O.OnDestroy");
}

TEST(Destroy, NeverAwokenComponentGetsNoDestroyHooks) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& object = world.CreateObject("Sleeping");
    // Must come before AddRecorder: on an inactive object the recorder never gets Awake, so it
    // owes no OnDisable or OnDestroy either.
    object.SetActive(false);
    AddRecorder(object, journal);
    world.Destroy(object);
    world.Step();
    EXPECT_TRUE(journal.empty());
}

TEST(Destroy, AllExceptSurvivorsKeepsMarkedTrees) {
    World world;
    Object& keep = world.CreateObject("Keep");
    Object& keptChild = world.CreateObject("KeptChild", &keep);
    keep.DontDestroyOnLoad();
    Object& gone = world.CreateObject("Gone");
    Ref<Object> goneRef(&gone);
    // The mark was set on Keep alone and must cover its child too. No Step follows before the
    // checks, as this call does not wait for the end of the frame.
    world.DestroyAllExceptSurvivors();
    EXPECT_FALSE(goneRef) << "immediate";
    EXPECT_TRUE(keptChild.SurvivesSceneLoad());
    ASSERT_EQ(world.RootObjects().size(), 1u);
    EXPECT_EQ(world.RootObjects()[0], &keep);
    world.Step();
    EXPECT_EQ(world.Find("Keep/KeptChild"), &keptChild);
}

// While a batch of roots is destroyed, hooks still see a consistent root list: roots already
// destroyed cannot be found, and a live root moved under a parent is a root no more.
class MovesAndLooksOnDestroy : public Component {
  public:
    Ref<Object> toMove;
    Ref<Object> newParent;
    // Starts as true so that the test fails if OnDestroy never runs.
    bool foundEarlierRoot = true;
    void OnDestroy() override {
        foundEarlierRoot = GetWorld().Find("First") != nullptr;
        // Changes the list of roots while the batch is still being destroyed.
        if (toMove && newParent) toMove->SetParent(newParent.Get());
    }
};

TEST(Destroy, HooksDuringABatchSeeAConsistentRootList) {
    World world;
    world.CreateObject("First");
    // Created after First, so First is already destroyed when this hook runs.
    auto& mover = world.CreateObject("Second").AddComponent<MovesAndLooksOnDestroy>();
    Object& keep = world.CreateObject("Keep");
    keep.DontDestroyOnLoad();
    Object& wanderer = world.CreateObject("Wanderer");
    wanderer.DontDestroyOnLoad();
    mover.toMove = &wanderer;
    mover.newParent = &keep;
    // Leaves 100 more roots to destroy after the hook has moved Wanderer out of the list.
    for (int i = 0; i < 100; ++i) world.CreateObject("Filler" + std::to_string(i));
    world.Step();

    world.DestroyAllExceptSurvivors();
    // Reads a destroyed component, which works only before the next Step, while its memory is
    // still held.
    EXPECT_FALSE(mover.foundEarlierRoot);
    EXPECT_THAT(world.RootObjects(), ElementsAre(&keep));
    EXPECT_EQ(world.Find("Keep/Wanderer"), &wanderer);
    EXPECT_EQ(world.ObjectCount(), 2u);
    world.Step();
}

class DestroysWorldFromUpdate : public Component {
  public:
    int* updates = nullptr;
    void Update() override {
        ++*updates;
        GetWorld().DestroyAllExceptSurvivors();
        // Still safe to touch ourselves: memory lives to the end of the frame.
        *updates += IsDestroyed() ? 10 : 0;
    }
};

// Self adds 1, destroys both roots including its own, then adds 10 because IsDestroyed is already
// true. Had Other run as well, the sum would be higher than 11.
TEST(Destroy, ImmediateDestroyOfTheRunningComponentIsSafe) {
    World world;
    int updates = 0;
    world.CreateObject("Self").AddComponent<DestroysWorldFromUpdate>().updates = &updates;
    world.CreateObject("Other").AddComponent<DestroysWorldFromUpdate>().updates = &updates;
    world.Step();
    EXPECT_EQ(updates, 11);  // the second never updates: destroyed before its turn
    EXPECT_TRUE(world.RootObjects().empty());
    world.Step();
}

TEST(Destroy, ShutdownRunsDestroyHooksOnce) {
    Journal journal;
    {
        World world;
        AddRecorder(world.CreateObject("O"), journal);
        world.Step();
        world.Shutdown();
        world.Shutdown();
    }
    EXPECT_THAT(journal, ElementsAre("O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.OnDisable",
                                     "O.OnDestroy"));
}

}  // namespace
}  // namespace engine
