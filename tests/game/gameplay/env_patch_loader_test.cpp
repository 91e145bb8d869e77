/*
 * Checks which environment patch a level number selects, and that showing a patch hides the others
 * and moves the walkable ground with it. The number table is tested alone through PatchOfLevel. A
 * small scene of seven empty patches then drives DecidePatch, and a further fixture gives two of
 * them floors so that the navigation mesh reveals its source. There a mesh must be built first,
 * because DecidePatch replaces an existing mesh but does not create the first one.
 */
#include "game/gameplay/env_patch_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_world.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "game/gameplay/register_gameplay_types.h"
#include "temp_dir.h"

namespace game {
namespace {

TEST(EnvPatchLoaderTest, EachLevelNumberHasItsPatch) {
    // Indexed by level number minus one: level 7 reads entry 6, which is patch 4. Several levels
    // share a patch, so the table cannot be turned round.
    const std::vector<int> expected = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4, 6, 6, 6, 0, 1, 2, 3, 4, 5, 6};
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(EnvPatchLoader::PatchOfLevel(level), expected[static_cast<size_t>(level - 1)])
            << "level number " << level;
    }
    for (int outside : {-1, 0, 21, 100}) {
        EXPECT_EQ(EnvPatchLoader::PatchOfLevel(outside), std::nullopt) << outside;
    }
}

class PatchSceneTest : public ::testing::Test {
  protected:
    PatchSceneTest() {
        RegisterGameplayTypes();
        engine::Object& root = world->CreateObject("Environment");
        loader = &root.AddComponent<EnvPatchLoader>();
        for (int i = 0; i < 7; ++i) {
            engine::Object& patch = world->CreateObject("Patch" + std::to_string(i), &root);
            // Only patch 0 starts active, the state the navigation tests build their first mesh
            // from.
            patch.SetActive(i == 0);
            loader->patches.emplace_back(&patch);
        }
    }

    // Lists every active patch, so a comparison with a one-element vector also fails when an old
    // patch was left on or none is shown.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < loader->patches.size(); ++i) {
            if (loader->patches[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    // Declared before the world that uses its path, so it is destroyed after the world.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    EnvPatchLoader* loader = nullptr;
};

TEST_F(PatchSceneTest, DecidePatchShowsOnlyThatLevelsPatch) {
    loader->DecidePatch(16);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    loader->DecidePatch(11);
    EXPECT_EQ(Shown(), std::vector<int>{6});
    loader->DecidePatch(14);
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(PatchSceneTest, NumbersOutsideTheCampaignChangeNothing) {
    // Level 5 shows patch 3. Starting there and not at patch 0 means that a fall back to the first
    // patch would be noticed.
    loader->DecidePatch(5);
    for (int outside : {0, 21, -3}) {
        loader->DecidePatch(outside);
        EXPECT_EQ(Shown(), std::vector<int>{3}) << outside;
    }
}

// Patches 0 and 4 each lay a floor of their own, far apart: the walkable ground tells which
// patch the navigation mesh was built from.
class PatchNavigationTest : public PatchSceneTest {
  protected:
    PatchNavigationTest() {
        for (auto [patch, x] : {std::pair{0, kFirstFloorX}, std::pair{4, kFourthFloorX}}) {
            engine::Object& floor = world->CreateObject("Floor", loader->patches[patch].Get());
            // The box is 1 high and centred at -0.5, so its top lies at height 0. With a width of
            // 20 the floors span x from -10 to 10 and from 50 to 70, too far apart for one to
            // answer for the other.
            floor.GetTransform().SetPosition({x, -0.5f, 0});
            auto& box = floor.AddComponent<engine::BoxCollider>();
            box.size = {20, 1, 20};
            box.isStatic = true;
            box.layer = engine::Layers::Environment;
        }
    }

    // Whether the mesh in use has ground within a metre of (x, 0, 0).
    bool Walkable(float x) {
        engine::NavMesh* mesh = world->GetSystem<engine::NavigationSystem>()->GetNavMesh();
        glm::vec3 found{};
        return mesh && mesh->SamplePosition({x, 0, 0}, 1, &found);
    }

    static constexpr float kFirstFloorX = 0;
    static constexpr float kFourthFloorX = 60;
};

TEST_F(PatchNavigationTest, TheMeshFollowsThePatchShown) {
    engine::NavigationSystem::BuildNow(*world);  // as the scene's load does, patch 0 showing
    ASSERT_TRUE(Walkable(kFirstFloorX));
    ASSERT_FALSE(Walkable(kFourthFloorX));

    // No frame is run before the checks, so the mesh must be rebuilt by the time DecidePatch
    // returns.
    loader->DecidePatch(7);  // patch 4
    EXPECT_FALSE(Walkable(kFirstFloorX)) << "enemies would walk the hidden patch";
    EXPECT_TRUE(Walkable(kFourthFloorX));

    loader->DecidePatch(14);  // back to patch 0
    EXPECT_TRUE(Walkable(kFirstFloorX));
    EXPECT_FALSE(Walkable(kFourthFloorX));
}

// Compares the mesh's address: the same object afterwards means the costly rebuild was skipped,
// both for a patch already active and for a number without one.
TEST_F(PatchNavigationTest, ChoosingThePatchAlreadyShownKeepsTheMesh) {
    engine::NavigationSystem::BuildNow(*world);
    const engine::NavMesh* built = world->GetSystem<engine::NavigationSystem>()->GetNavMesh();
    loader->DecidePatch(1);   // patch 0, already showing
    loader->DecidePatch(21);  // no patch at all
    EXPECT_EQ(world->GetSystem<engine::NavigationSystem>()->GetNavMesh(), built);
}

TEST_F(PatchNavigationTest, AWorldThatNeverBuiltAMeshGetsNone) {
    loader->DecidePatch(7);
    const auto* navigation = world->GetSystem<engine::NavigationSystem>();
    // Either outcome is accepted, no navigation system at all or one that holds no mesh.
    EXPECT_TRUE(navigation == nullptr || navigation->GetNavMesh() == nullptr);
}

}  // namespace
}  // namespace game
