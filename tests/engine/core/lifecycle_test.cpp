/*
 * Checks when components receive Awake, OnEnable, Start, Update and OnDisable as objects are
 * built, activated, disabled and moved. Most tests attach recorders that append "Name.Hook" lines
 * to a journal and compare it with the exact expected sequence. Awake, OnEnable and OnDisable run
 * inside the call that causes them unless a suspension guard is held, while Start and Update wait
 * for World::Step. Clearing the journal between phases limits a comparison to what the latest
 * change caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hook_recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using ::testing::ElementsAre;
using testing::Journal;
using testing::Only;

// Returns the position of the first match. A missing line records a non-fatal failure and returns
// the journal's size, an index past every real entry, so the caller's comparison still has a
// number to work with.
size_t IndexOf(const Journal& journal, const std::string& line) {
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == line) return i;
    }
    ADD_FAILURE() << line << " missing";
    return journal.size();
}

TEST(Lifecycle, BuiltTreeAwakesAndEnablesEverythingBeforeAnyStart) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    {
        // While the guard lives, the tree can be built and its recorders attached without a hook
        // running. Its release wakes the tree from parent to child, and each object gets Awake and
        // OnEnable before the next one is visited.
        auto hold = world.SuspendLifecycle();
        Object& root = world.CreateObject("Root");
        Object& a = world.CreateObject("A", &root);
        Object& b = world.CreateObject("B", &a);
        for (Object* o : {&root, &a, &b}) AddRecorder(*o, journal);
        EXPECT_TRUE(journal.empty()) << "no hooks while suspended";
    }
    EXPECT_THAT(journal, ElementsAre("Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable",
                                     "B.Awake", "B.OnEnable"));
    world.Step();
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("Root.Start", "A.Start", "B.Start"));
    // Root.Start is the earliest start, so if B, the deepest object, was awake and enabled before
    // it, the whole tree was.
    const size_t firstStart = IndexOf(journal, "Root.Start");
    for (const char* line : {"B.Awake", "B.OnEnable"})
        EXPECT_LT(IndexOf(journal, line), firstStart);
    // B starts last and Root updates first, so this one comparison separates all starts from all
    // updates.
    const size_t lastStart = IndexOf(journal, "B.Start");
    EXPECT_LT(lastStart, IndexOf(journal, "Root.Update")) << "every start before any update";
}

TEST(Lifecycle, ActivatingParentAwakesWholeSubtreeBeforeStarts) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& root = world.CreateObject("Root");
    // The child is created under an inactive parent, so it is inactive in the hierarchy although
    // its own flag is on, and adding a recorder wakes neither object.
    root.SetActive(false);
    Object& child = world.CreateObject("Child", &root);
    AddRecorder(root, journal);
    AddRecorder(child, journal);
    world.Step();
    EXPECT_TRUE(journal.empty()) << "inactive objects are not awoken";

    // Awake and OnEnable reach the whole subtree within this call. The starts stay pending until
    // the next step.
    root.SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));
    world.Step();
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("Root.Start", "Child.Start"));
}

TEST(Lifecycle, ParentActivationCascadesDisableAndEnableButAwakeAndStartOnce) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& root = world.CreateObject("Root");
    Object& child = world.CreateObject("Child", &root);
    Object& grandchild = world.CreateObject("Grandchild", &child);
    AddRecorder(child, journal);
    AddRecorder(grandchild, journal);
    world.Step();
    // Drops the first frame's Awake, OnEnable, Start and Update, so a second Awake or Start after
    // reactivation would show up in the last comparison.
    journal.clear();

    root.SetActive(false);
    // ActiveInHierarchy depends on the ancestors, while ActiveSelf is the object's own flag and is
    // untouched by the root's change.
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("Child.OnDisable", "Grandchild.OnDisable"));
    world.Step();
    EXPECT_THAT(Only(journal, "Update"), ElementsAre()) << "inactive objects get no update";

    journal.clear();
    root.SetActive(true);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Child.OnEnable", "Grandchild.OnEnable", "Child.Update",
                                     "Grandchild.Update"));
}

TEST(Lifecycle, ChildInactiveItselfStaysDisabledWhenParentIsReactivated) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& root = world.CreateObject("Root");
    Object& child = world.CreateObject("Child", &root);
    AddRecorder(child, journal);
    child.SetActive(false);
    root.SetActive(false);
    // Removes the hooks from the setup and from the child's own deactivation. What is left to
    // observe is the root's return, which must not override the child's own flag.
    journal.clear();
    root.SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(Lifecycle, OwnEnabledFlagTogglesEnableDisableAndStartWaitsForEnabled) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& object = world.CreateObject("O");
    testing::HookRecorder* recorder;
    {
        auto hold = world.SuspendLifecycle();
        recorder = &object.AddComponent<testing::HookRecorder>();
        recorder->journal = &journal;
        // Disabling under the guard means that the component is already disabled when its hooks
        // are released: Awake runs, while OnEnable and Start are held back.
        recorder->SetEnabled(false);
    }
    EXPECT_THAT(journal, ElementsAre("O.Awake")) << "awake runs even while disabled";
    world.Step();
    EXPECT_THAT(journal, ElementsAre("O.Awake")) << "no start while disabled";
    EXPECT_FALSE(recorder->IsActiveAndEnabled());

    recorder->SetEnabled(true);
    world.Step();
    // Toggling between frames runs OnDisable and OnEnable at once. Start has already run, so the
    // next step adds only an Update.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.OnDisable",
                                     "O.OnEnable", "O.Update"));
}

TEST(Lifecycle, ComponentAddedToActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& object = world.CreateObject("O");
    // Without a guard, Awake and OnEnable run inside AddComponent while the recorder's journal is
    // still null, and the recorder skips writing then.
    auto& recorder = object.AddComponent<testing::HookRecorder>();
    recorder.journal = &journal;  // after Awake: only later hooks recorded
    world.Step();
    EXPECT_THAT(journal, ElementsAre("O.Start", "O.Update"));
}

class Spawner : public Component {
  public:
    // Must be set before the first step, because Update dereferences it.
    Journal* journal = nullptr;
    void Update() override {
        // Limits the spawning to one frame, so the second step shows the new object's Start and
        // Update without another spawn.
        if (spawned) return;
        spawned = true;
        Object& made = GetWorld().CreateObject("Spawned");
        testing::AddRecorder(made, *journal);
    }
    bool spawned = false;
};

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    auto& spawner = world.CreateObject("Spawner").AddComponent<Spawner>();
    spawner.journal = &journal;
    world.Step();
    // The object made during Update wakes at once but gets neither Start nor Update in the frame
    // that created it.
    EXPECT_THAT(journal, ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                     "Spawned.Update"));
}

class UpdateOnly : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};
class LateOnly : public Component {
  public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
class NoHooks : public Component {};
// Has no hook of its own but inherits the Update override, which must count as overriding.
class DerivedFromUpdateOnly : public UpdateOnly {};

TEST(Lifecycle, OnlyOverridingComponentsAreVisitedForAHook) {
    World world;
    Object& object = world.CreateObject("O");
    auto& update = object.AddComponent<UpdateOnly>();
    auto& late = object.AddComponent<LateOnly>();
    object.AddComponent<NoHooks>();
    object.AddComponent<DerivedFromUpdateOnly>();

    // UpdateOnly and DerivedFromUpdateOnly are listed for Update, and LateOnly alone for
    // LateUpdate. NoHooks is in none of the lists checked here.
    EXPECT_EQ(world.HookListSize(Hook::Update), 2u);
    EXPECT_EQ(world.HookListSize(Hook::LateUpdate), 1u);
    EXPECT_EQ(world.HookListSize(Hook::FixedUpdate), 0u);
    EXPECT_EQ(world.HookListSize(Hook::OnGUI), 0u);

    const uint64_t before = world.HookVisits();
    world.Step();  // no fixed step in the first 1/60 s frame
    // Two Update visits and one LateUpdate visit make three. A visit to a component without the
    // hook would raise the count.
    EXPECT_EQ(world.HookVisits() - before, 3u);
    EXPECT_EQ(update.updates, 1);
    EXPECT_EQ(late.lates, 1);

    EXPECT_FALSE(TypeOf<NoHooks>().Overrides(Hook::Update));
    EXPECT_TRUE(TypeOf<DerivedFromUpdateOnly>().Overrides(Hook::Update));
    EXPECT_FALSE(TypeOf<DerivedFromUpdateOnly>().Overrides(Hook::Awake));
}

class DisablesItselfInAwake : public Component {
  public:
    int enables = 0;
    // Awake runs before the enabled flag is looked at for OnEnable, so clearing it here suppresses
    // that call.
    void Awake() override { SetEnabled(false); }
    void OnEnable() override { ++enables; }
};

TEST(Lifecycle, DisablingInAwakeSkipsEnable) {
    World world;
    auto& c = world.CreateObject("O").AddComponent<DisablesItselfInAwake>();
    world.Step();
    EXPECT_EQ(c.enables, 0);
    // OnEnable runs inside SetEnabled, with no step needed.
    c.SetEnabled(true);
    EXPECT_EQ(c.enables, 1);
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
    Journal journal;  // outlives the world: Shutdown still writes to it
    World world;
    Object& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    Object& object = world.CreateObject("O");
    AddRecorder(object, journal);
    journal.clear();
    // The object's own flag stays on, but its new parent is inactive, so it leaves the active
    // hierarchy and is disabled at once. Moving it back to the root enables it again.
    object.SetParent(&hidden);
    EXPECT_THAT(journal, ElementsAre("O.OnDisable"));
    object.SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("O.OnDisable", "O.OnEnable"));
    EXPECT_EQ(world.RootObjects().size(), 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Lifecycle, SuspensionCoversActivationOfExistingObjectsToo) {
    Journal journal;
    World world;
    Object& panel = world.CreateObject("Panel");
    panel.SetActive(false);
    Object& button = world.CreateObject("Button", &panel);
    AddRecorder(panel, journal);
    AddRecorder(button, journal);
    {
        auto hold = world.SuspendLifecycle();
        {
            // Guards nest: the inner one ends after the activation, but hooks stay held until the
            // outer one ends too. The active flags are not delayed, so code under a guard already
            // sees the new state.
            auto nested = world.SuspendLifecycle();
            panel.SetActive(true);
        }
        EXPECT_TRUE(journal.empty()) << "the outer guard still holds";
        EXPECT_TRUE(button.ActiveInHierarchy()) << "flags change at once, hooks wait";
    }
    EXPECT_THAT(journal,
                ElementsAre("Panel.Awake", "Panel.OnEnable", "Button.Awake", "Button.OnEnable"));
}

}  // namespace
}  // namespace engine
