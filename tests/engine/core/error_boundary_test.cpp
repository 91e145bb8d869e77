/*
 * Checks that an exception thrown in a component hook stays inside that hook: it is logged as an
 * error in the form "path: Type.Hook: message", and the other components and later frames carry
 * on. Components that fail on purpose run beside ones that count their updates, while a LogCapture
 * collects the lines. The last tests cover Ref and At directly, whose SetupError turns an empty
 * reference or a bad index into such a loggable failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// The target is never set, so each Update throws at the arrow.
class UsesEmptyRef : public Component {
  public:
    Ref<Object> target;
    void Update() override { target->SetActive(false); }
};

class IndexesPastTheEnd : public Component {
  public:
    std::vector<int> values{1, 2, 3};
    // At checks the index and throws; plain indexing past the end of a vector would be undefined
    // behaviour.
    void Update() override { At(values, 5) = 0; }
};

// Serves as the witness that components beside or after a failing one still get their turn.
class Counts : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Throws a standard exception and not a SetupError, so the boundary has to catch both kinds.
class ThrowsInAwake : public Component {
  public:
    void Awake() override { throw std::runtime_error("bad data"); }
};

TEST(ErrorBoundary, SetupErrorsInUpdateAreLoggedWithPathAndTheNextComponentRuns) {
    World world;
    Object& root = world.CreateObject("Canvas");
    Object& leaf = world.CreateObject("Panel", &root);
    leaf.AddComponent<UsesEmptyRef>();
    leaf.AddComponent<IndexesPastTheEnd>();
    // Created last, so its turn comes after both failing components in each frame.
    auto& after = world.CreateObject("After").AddComponent<Counts>();
    LogCapture log;
    world.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/Panel: UsesEmptyRef.Update: empty reference"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Canvas/Panel: IndexesPastTheEnd.Update: index 5 out of range (size 3)"));
    // Two failing components over two frames give 2 x 2 = 4 errors: a component that threw is
    // called again in the next frame, and repeats are logged again.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(after.updates, 2);
}

TEST(ErrorBoundary, FailingAwakeDoesNotStopTheLifecycle) {
    World world;
    LogCapture log;
    Object& object = world.CreateObject("Broken");
    auto& throws = object.AddComponent<ThrowsInAwake>();
    auto& counts = object.AddComponent<Counts>();
    world.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken: ThrowsInAwake.Awake: bad data"));
    // A failed Awake does not switch the component off.
    EXPECT_TRUE(throws.IsActiveAndEnabled());
    EXPECT_EQ(counts.updates, 1);
}

// Throws from the one hook it is told to; every other hook passes.
class Faulty : public Component {
  public:
    // Name of the hook that throws; while it is empty, none does.
    std::string failIn;
    void Awake() override { MaybeFail("Awake"); }
    void OnEnable() override { MaybeFail("OnEnable"); }
    void Start() override { MaybeFail("Start"); }
    void FixedUpdate() override { MaybeFail("FixedUpdate"); }
    void Update() override { MaybeFail("Update"); }
    void LateUpdate() override { MaybeFail("LateUpdate"); }
    void OnGUI() override { MaybeFail("OnGUI"); }
    void OnDisable() override { MaybeFail("OnDisable"); }
    void OnDestroy() override { MaybeFail("OnDestroy"); }

  private:
    void MaybeFail(const char* hook) {
        if (failIn == hook) throw SetupError("empty reference");
    }
};

class FailingHook : public ::testing::TestWithParam<const char*> {};

// Whichever hook fails, the failure is logged with the path, the object's other components
// and the rest of the scene carry on, and destroying the object still removes it cleanly.
TEST_P(FailingHook, IsLoggedAndLeavesTheLifecycleSound) {
    World world;
    LogCapture log;
    Object& object = world.CreateObject("Faulty");
    {
        // Holds the hooks back until failIn is set. Otherwise Awake could run inside AddComponent
        // while failIn is still empty, and the "Awake" case would see no failure.
        auto hold = world.SuspendLifecycle();
        object.AddComponent<Faulty>().failIn = GetParam();
    }
    auto& neighbour = object.AddComponent<Counts>();
    auto& elsewhere = world.CreateObject("Elsewhere").AddComponent<Counts>();
    // The "FixedUpdate" case needs a fixed tick to fall within these steps, so a shorter time than
    // 0.02 may leave it without a failure to log.
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(neighbour.updates, 2);
    Ref<Object> ref(&object);
    world.Destroy(object);
    // Removal waits for the end of this step, so Elsewhere updates a third time. The "OnDisable"
    // and "OnDestroy" cases fail only here, which is why the log is checked afterwards.
    world.Step(0.02);

    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             std::string("Faulty: Faulty.") + GetParam() + ": empty reference"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(elsewhere.updates, 3);
}

INSTANTIATE_TEST_SUITE_P(ErrorBoundary, FailingHook,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "OnGUI", "OnDisable", "OnDestroy"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Becomes part of the test name, so each value must be unique and
                             // made of characters GoogleTest accepts there.
                             return std::string(info.param);
                         });

TEST(ErrorBoundary, RefAndAtBehaveAsCheckedAccess) {
    World world;
    Object& object = world.CreateObject("O");
    Ref<Object> ref(&object);
    Ref<Object> empty;
    EXPECT_EQ(ref.Get(), &object);
    EXPECT_EQ(&*ref, &object);
    EXPECT_FALSE(empty);
    EXPECT_THROW(*empty, SetupError);
    EXPECT_TRUE(ref == Ref<Object>(&object));
    EXPECT_FALSE(ref == empty);
    std::vector<int> v{1};
    EXPECT_EQ(At(v, 0), 1);
    // A negative index must be rejected as such and not wrap round to a large unsigned one.
    EXPECT_THROW(At(v, -1), SetupError);
    EXPECT_THROW(object.GetChild(0), SetupError);
}

TEST(ErrorBoundary, RefToComponentConvertsToBaseAndEmptiesWithDestroy) {
    World world;
    auto& counts = world.CreateObject("O").AddComponent<Counts>();
    Ref<Counts> typed(&counts);
    Ref<Component> base = typed;
    EXPECT_EQ(base.Get(), &counts);
    // Destroys the owning object and not the component, yet refs to the component must empty as
    // well, whether typed or converted to the base.
    world.Destroy(counts.GetGameObject());
    world.Step();
    EXPECT_FALSE(base);
    EXPECT_FALSE(typed);
}

}  // namespace
}  // namespace engine
