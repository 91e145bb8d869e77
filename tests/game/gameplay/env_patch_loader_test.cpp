#include "game/gameplay/env_patch_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_world.h"
#include "engine/core/world.h"
#include "game/gameplay/register_gameplay_types.h"
#include "temp_dir.h"

namespace game {
namespace {

TEST(EnvPatchLoaderTest, EachLevelNumberHasItsPatch) {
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
            patch.SetActive(i == 0);
            loader->patches.emplace_back(&patch);
        }
    }

    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < loader->patches.size(); ++i) {
            if (loader->patches[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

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
    loader->DecidePatch(5);
    for (int outside : {0, 21, -3}) {
        loader->DecidePatch(outside);
        EXPECT_EQ(Shown(), std::vector<int>{3}) << outside;
    }
}

}  // namespace
}  // namespace game
