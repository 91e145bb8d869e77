/*
 * Loads whole scenes, at once or over many frames, and checks when their navigation mesh replaces
 * the previous one. An asynchronous load is driven by stepping the world: progress climbs to 0.9
 * while objects and mesh are prepared, and the mesh goes live only when the scene activates. The
 * scenes are read from a fixtures folder, and agents are then sent over the resulting mesh or left
 * on it while scenes and objects go away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/terrain/terrain.h"
#include "tests/engine/navigation/nav_test_world.h"

namespace engine {
namespace {

WorldOptions Fixtures() {
    WorldOptions options;
    // The macro has to expand to a string literal, because the two parts are joined at compile
    // time.
    options.assetsDir = DUNMARROW_SOURCE_DIR "/tests/engine/navigation/fixtures";
    return options;
}

class NavSceneLoad : public nav_test::NavWorld {
  protected:
    NavSceneLoad() : NavWorld(Fixtures()) {}
    NavigationSystem& Navigation() { return *world.GetSystem<NavigationSystem>(); }
    SceneManager& Scenes() { return world.GetScenes(); }
    // A frame that takes a millisecond or so of real time, as a game's does, while workers build.
    void GameFrame() {
        world.Step();
        // Without the pause the loops below could use up their 20000 frames before the worker
        // threads finish a build. With it, the cap amounts to at least 20 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// No scene was loaded before, so the current mesh must stay null in every frame until the load is
// done.
TEST_F(NavSceneLoad, AsyncProgressRisesThroughTheBuildAndTheMeshIsThereAtActivation) {
    Scenes().SetWorkPerFrame(2);
    auto op = Scenes().LoadSceneAsync("Yard");
    std::vector<float> progress;
    while (!op->isDone && progress.size() < 20000) {
        GameFrame();
        // The step just taken may have completed the load, so the flag is read again before the
        // mesh is expected to be missing.
        if (!op->isDone) {
            EXPECT_EQ(Navigation().GetNavMesh(), nullptr) << "the new mesh waits for activation";
        }
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << i;
    // Objects fill the first half, the mesh build the second, then the hold at 0.9.
    const auto inBuild = std::count_if(progress.begin(), progress.end(),
                                       [](float p) { return p > 0.45f && p < 0.9f; });
    EXPECT_GE(inBuild, 1);
    // The last entry was recorded in the frame that finished the load, so the one before it shows
    // the hold at 0.9.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);

    NavMesh* mesh = Navigation().GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(mesh->TileCount(), 30);  // 96 m in 16 m tiles: 36
    const NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(path.complete);
    EXPECT_GE(path.corners.size(), 3u) << "the Environment-layer wall is in the mesh";
    glm::vec3 out;
    // The reach of 0.3 m is too short for ground at y = 0 to answer for a point 1 m up. For the
    // crate it works the other way: a static one would leave a hole in the mesh at (20, 20).
    EXPECT_FALSE(mesh->SamplePosition({30, 1, -30}, 0.3f, &out)) << "inactive block left out";
    EXPECT_TRUE(mesh->SamplePosition({20, 0, 20}, 0.3f, &out)) << "the crate is not static";

    auto* guard = world.Find("Guard")->GetComponent<NavMeshAgent>();
    guard->SetDestination({5, 0, 0});
    WalkUntilArrived(*guard, 20);
    EXPECT_LT(Ground(guard->GetTransform().GetPosition(), {5, 0, 0}), 0.2f);
}

// Progress stops at 0.9 for as long as activation is held back, and the old mesh stays in use.
// Once it is allowed, a single step must both finish the load and swap the mesh.
TEST_F(NavSceneLoad, HeldBackActivationKeepsTheOldMeshUntilTheSceneActivates) {
    ASSERT_TRUE(Scenes().LoadSceneNow("Yard"));
    NavMesh* yard = Navigation().GetNavMesh();
    ASSERT_NE(yard, nullptr);
    auto op = Scenes().LoadSceneAsync("Field");
    op->allowSceneActivation = false;
    for (int i = 0; i < 20000 && op->progress < 0.9f; ++i) GameFrame();
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(Navigation().GetNavMesh(), yard);
    op->allowSceneActivation = true;
    world.Step();
    ASSERT_TRUE(op->isDone);
    NavMesh* field = Navigation().GetNavMesh();
    ASSERT_NE(field, nullptr);
    // The old pointer is only compared here, not followed, as its mesh has been replaced.
    EXPECT_NE(field, yard);
    EXPECT_FALSE(field->IsEmpty());
}

TEST_F(NavSceneLoad, TerrainSceneLoadedAtOnceIsWalkable) {
    ASSERT_TRUE(Scenes().LoadSceneNow("Field"));
    NavMesh* mesh = Navigation().GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    const Terrain* terrain = world.FindObjectOfType<Terrain>();
    ASSERT_NE(terrain, nullptr);
    glm::vec3 out;
    ASSERT_TRUE(mesh->SamplePosition({10, terrain->HeightAt(10, -10) + 0.5f, -10}, 1, &out));
    EXPECT_NEAR(out.y, terrain->HeightAt(out.x, out.z), 0.3f);
    EXPECT_TRUE(mesh->FindPath({-15, 0, -15}, {15, 0, 15}).complete);
}

// Yard is loaded first so that a mesh left over from it would be noticed. The scene without ground
// must replace it with a mesh that exists but is empty, which is what lets the agent walk
// straight.
TEST_F(NavSceneLoad, SceneWithNothingToStandOnGetsAnEmptyMeshAndAgentsWalkStraight) {
    ASSERT_TRUE(Scenes().LoadSceneNow("Yard"));
    ASSERT_TRUE(Scenes().LoadSceneNow("Void"));
    ASSERT_NE(Navigation().GetNavMesh(), nullptr);
    EXPECT_TRUE(Navigation().GetNavMesh()->IsEmpty());
    auto* lamp = world.Find("Lamp")->GetComponent<NavMeshAgent>();
    lamp->SetDestination({0, 0, 7});
    world.RunFrames(150);
    EXPECT_NEAR(lamp->GetTransform().GetPosition().z, 7, 1e-3f);
}

TEST_F(NavSceneLoad, AgentsAndScenesGoingAwayMidPathBreakNothing) {
    ASSERT_TRUE(Scenes().LoadSceneNow("Yard"));
    std::vector<NavMeshAgent*> agents;
    // Start and goal run in opposite directions along x, so the 40 paths cross and many agents are
    // close together when some of them vanish.
    for (int i = 0; i < 40; ++i) {
        NavMeshAgent& a = Agent({-20.0f + i, 0, -30}, "Runner");
        a.SetDestination({20.0f - i, 0, 30});
        agents.push_back(&a);
    }
    NavMeshAgent& keeper = Agent({-10, 0, 10}, "Keeper");
    keeper.GetGameObject().DontDestroyOnLoad();
    keeper.SetDestination({10, 0, 10});
    world.RunFrames(30);
    // The pointers at even indices must not be followed after this; agents[1] is odd and still
    // valid for the next line.
    for (size_t i = 0; i < agents.size(); i += 2) world.Destroy(agents[i]->GetGameObject());
    agents[1]->SetEnabled(false);
    world.RunFrames(30);
    // The scene goes while the rest are under way; the survivor carries on over the new mesh.
    auto op = Scenes().LoadSceneAsync("Field");
    for (int i = 0; i < 20000 && !op->isDone; ++i) GameFrame();
    world.RunFrames(30);
    EXPECT_EQ(world.Find("Runner"), nullptr);
    ASSERT_NE(world.Find("Keeper"), nullptr);
    world.RunFrames(10 * 60);
    // The keeper's object was marked to survive loads, so this reference is still good after the
    // change of scene. Its destination was set on the old mesh and must carry over to the new one.
    EXPECT_LT(Ground(keeper.GetTransform().GetPosition(), {10, 0, 10}), 0.2f);
    // A load left half done when the world ends takes its workers with it.
    Scenes().LoadSceneAsync("Yard");
    world.RunFrames(2);
    // Nothing is checked after this: the test passes if the shutdown returns with the load still
    // under way, without a crash or a hang.
    world.Shutdown();
}

}  // namespace
}  // namespace engine
