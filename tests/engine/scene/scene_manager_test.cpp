/*
 * Drives scene loading frame by frame and checks when a load fails, reports progress, activates
 * and replaces the old scene. LoadSceneAsync returns an operation whose isDone, progress, error
 * and allowSceneActivation fields the tests watch or set while they step the world. The Journal
 * shows when the new scene's components awake and start. The last part adds an extra load task
 * that does not finish by itself, to see whether a load waits for it.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_types.h"

namespace {

using scene_test::Journal;

class Scenes : public ::testing::Test {
  protected:
    // The Journal is shared by the whole process, so it is cleared before each test that compares
    // its contents.
    void SetUp() override {
        engine::InstallSceneModule(world);
        Journal().clear();
    }
    engine::SceneManager& scenes() { return world.GetScenes(); }
    engine::World world{scene_test::FixtureOptions("good")};
};

// Adds the parameter to the Scenes fixture through WithParamInterface. TestWithParam would bring
// in a second Test base class.
class SceneNames : public Scenes, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneNames, OutsideTheScenesFolderAreRefused) {
    engine::LogCapture log;
    world.CreateObject("Current");
    auto op = scenes().LoadSceneAsync(GetParam());
    // A refused name ends the operation at once, before a frame has run, unlike a bad file, which
    // fails only when it is read.
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(scenes().LoadSceneNow(GetParam()));
    // Running frames afterwards shows that the refused request did not stay queued and replace the
    // world later.
    world.RunFrames(2);
    EXPECT_NE(world.Find("Current"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadSceneAsync"));
    EXPECT_FALSE(op->error.empty()) << "a loading screen must be able to tell it failed";
}

TEST(SceneLoadFailure, AnUnreadableSceneFileEndsTheLoadWithItsReason) {
    engine::World world{scene_test::FixtureOptions("broken")};
    engine::InstallSceneModule(world);
    engine::LogCapture log;
    auto op = world.GetScenes().LoadSceneAsync("BadJson");
    EXPECT_TRUE(op->error.empty()) << "the file is read at the end of the frame";
    world.RunFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("BadJson.scene.json"), std::string::npos) << op->error;
    EXPECT_EQ(op->progress, 0.0f);

    // A failed load must not block the queue, so a second request has to be processed to its end
    // as well.
    auto good = world.GetScenes().LoadSceneAsync("NoObjects");
    world.RunFrames(2);
    EXPECT_TRUE(good->isDone);
}

// "Level/../Menu" would lead back to an existing scene, yet it is refused, so the name is judged
// as written and not after the path is resolved. The last value holds a single backslash once the
// C++ escape is read.
INSTANTIATE_TEST_SUITE_P(Refused, SceneNames,
                         ::testing::Values("../good/scenes/Level", "scenes/Level", "..", "",
                                           "Level/../Menu", "/etc/passwd", "Missing", ".Level",
                                           "Le\\vel"));

TEST_F(Scenes, AsyncLoadReportsRealProgressAcrossFramesThenReplacesTheScene) {
    world.CreateObject("OldRoot");
    engine::Object& survivor = world.CreateObject("Survivor");
    survivor.DontDestroyOnLoad();
    // The 14 units of work named below take 7 frames at 2 units each, enough to watch progress
    // rise.
    scenes().SetWorkPerFrame(2);
    auto op = scenes().LoadSceneAsync("Menu");
    std::vector<float> progress;
    // The limit of 50 steps turns a load that never ends into a failed test instead of a hang.
    while (!op->isDone && progress.size() < 50) {
        world.Step();
        progress.push_back(op->progress);
        if (!op->isDone) {
            // Until activation nothing of the new scene runs and the old scene is intact.
            EXPECT_NE(world.Find("OldRoot"), nullptr);
            EXPECT_TRUE(Journal().empty());
        }
    }
    ASSERT_TRUE(op->isDone);
    // 7 objects + 7 components at 2 units a frame: several frames of rising progress.
    ASSERT_GE(progress.size(), 6u);
    // The last two entries are the 0.9 hold and the final 1.0, so they are left out: with 9
    // entries, i runs from 1 to 6. Writing i + 2 avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 2 < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]) << i;
        EXPECT_LE(progress[i], 0.9f);
    }
    // A watcher sees the finished build at exactly 0.9 for one frame before activation.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.Find("OldRoot"), nullptr);
    EXPECT_NE(world.Find("Survivor"), nullptr);
    EXPECT_NE(world.Find("B/B2"), nullptr);
    EXPECT_EQ(scenes().GetActiveSceneName(), "Menu");
}

TEST_F(Scenes, TheNewSceneAwakesAsOneBatchBeforeAnythingStarts) {
    scenes().SetWorkPerFrame(3);
    auto op = scenes().LoadSceneAsync("Menu");
    while (!op->isDone) world.Step();
    EXPECT_EQ(Journal().size(), 7u);  // all Awake, at activation
    // The activation frame ran the seven Awake calls and no Start. This next frame adds the seven
    // Start calls, which fill entries 7 to 13.
    world.Step();
    ASSERT_EQ(Journal().size(), 14u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NE(Journal()[i].find(".Awake"), std::string::npos) << Journal()[i];
        EXPECT_NE(Journal()[i + 7].find(".Start"), std::string::npos) << Journal()[i + 7];
    }
}

TEST_F(Scenes, HeldBackActivationWaitsAtNinetyPercent) {
    world.CreateObject("OldRoot");
    auto op = scenes().LoadSceneAsync("Menu");
    // Set before the first frame, so the load cannot activate before it is held back.
    op->allowSceneActivation = false;
    world.RunFrames(20);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_NE(world.Find("OldRoot"), nullptr);
    EXPECT_TRUE(Journal().empty());
    op->allowSceneActivation = true;
    // The scene is already built and waiting, so one frame is enough to activate it.
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.Find("OldRoot"), nullptr);
    EXPECT_NE(world.Find("A"), nullptr);
}

TEST_F(Scenes, LoadsQueueInOrder) {
    auto first = scenes().LoadSceneAsync("Menu");
    auto second = scenes().LoadSceneAsync("Keep");
    while (!first->isDone) world.Step();
    // The second load must not finish in the frame that completes the first, which leaves "Menu"
    // active for a while.
    EXPECT_FALSE(second->isDone);
    EXPECT_EQ(scenes().GetActiveSceneName(), "Menu");
    while (!second->isDone) world.Step();
    EXPECT_EQ(scenes().GetActiveSceneName(), "Keep");
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("Floor"), nullptr);
}

TEST_F(Scenes, ObjectsMarkedInTheFileSurviveTheNextLoad) {
    ASSERT_TRUE(scenes().LoadSceneNow("Keep"));
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    // "Music" came from the Keep scene and outlives it, while "Floor" from the same file goes away
    // with it.
    EXPECT_NE(world.Find("Music"), nullptr);
    EXPECT_EQ(world.Find("Floor"), nullptr);
    EXPECT_NE(world.Find("A"), nullptr);
}

}  // namespace

namespace {

// A load task whose other-thread work never catches up by itself, only when waited for.
class SlowTask : public engine::SceneLoadTask {
  public:
    // Reports 0.5 however often it is called, and 1 only after Finish, so polling alone cannot
    // complete the load.
    float Step() override { return finished_ ? 1.0f : 0.5f; }
    void Finish() override { finished_ = true; }
    void Activate() override {}

  private:
    bool finished_ = false;
};

struct WaitCase {
    bool wait;
    bool doneAfterTwentyFrames;
};

class SceneLoadTasks : public Scenes, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SceneLoadTasks, WaitingForLoadTasksEndsTheLoadWithoutThem) {
    // The factory makes a new task for the load, so finished_ starts as false.
    scenes().AddLoadTask([](const engine::LoadingScene&) { return std::make_unique<SlowTask>(); });
    scenes().SetWaitForLoadTasks(GetParam().wait);
    auto op = scenes().LoadSceneAsync("Menu");
    world.RunFrames(20);
    EXPECT_EQ(op->isDone, GetParam().doneAfterTwentyFrames);
    // Compares two booleans, so it checks both directions: Menu is active when the load is done,
    // and is not active while the load is held up.
    EXPECT_EQ(scenes().GetActiveSceneName() == "Menu", GetParam().doneAfterTwentyFrames);
}

// Without waiting, the load is still open after 20 frames because the task stays at 0.5. With
// waiting, Finish is called and the load completes.
INSTANTIATE_TEST_SUITE_P(Waiting, SceneLoadTasks,
                         ::testing::Values(WaitCase{false, false}, WaitCase{true, true}));

}  // namespace
