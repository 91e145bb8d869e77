/*
 * Loads the shipped game data asset and checks that its lists are complete and fit together: texts
 * and rewards for each level, prices for each model, and prefabs that can be loaded. The fixture
 * loads the asset afresh for each test, and the tests only read it.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/scene/assets.h"
#include "temp_dir.h"

namespace game {
namespace {

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<engine::LoadError> errors;
        data = world->GetAssets().Load<GameData>(GameData::AssetPath, &errors);
        // Loader messages are reported before the null check, so a failed load also shows its
        // reason.
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        ASSERT_NE(data, nullptr);
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    std::shared_ptr<const GameData> data;
};

TEST_F(GameDataTest, EveryLevelHasItsTextsAndRewards) {
    const std::vector<const std::vector<std::string>*> texts{
        &data->levelObjectives_StoryOne, &data->levelHints_StoryOne, &data->levelName_StoryOne,
        &data->levelObjectives_StoryTwo, &data->levelHints_StoryTwo, &data->levelName_StoryTwo};
    for (const auto* list : texts) {
        // Twenty entries per story; the size is asserted first, so a short list is reported as
        // such.
        ASSERT_EQ(list->size(), 20u);
        for (const std::string& text : *list) EXPECT_FALSE(text.empty());
    }
    for (const auto* list : {&data->levelCash_StoryOne, &data->energyCostOfLevel_StoryOne,
                             &data->levelCash_StoryTwo, &data->energyCostOfLevel_StoryTwo}) {
        ASSERT_EQ(list->size(), 20u);
        for (int value : *list) EXPECT_GT(value, 0);
    }
    for (const std::string* text : {&data->defendBaseModeObjective, &data->zombieModeObjective,
                                    &data->teamBattleModeObjective}) {
        EXPECT_FALSE(text->empty());
    }
    EXPECT_GT(data->skipLevelPrice, 0);
}

// The player level changes only when the experience total equals a threshold exactly.
TEST_F(GameDataTest, LevelExperienceReachesEveryPlayerLevelThreshold) {
    // Guards the remainder below against division by zero.
    ASSERT_GT(data->levelExperience, 0);
    // Since 100 is in the list and divides the rest, the step must be a divisor of 100. With 50
    // every total is met; with 30 the sum goes from 90 to 120 and misses 100.
    for (int threshold : {100, 300, 500, 800, 1100, 1400, 1700, 2000, 2300, 2600, 3000}) {
        EXPECT_EQ(threshold % data->levelExperience, 0) << threshold;
    }
}

TEST_F(GameDataTest, PricesCoverEveryModel) {
    EXPECT_EQ(data->characterPrices.size(), 4u);
    EXPECT_EQ(data->horsePrices.size(), 4u);
    for (const auto* prices : {&data->axePrices, &data->clubPrices, &data->macePrices,
                               &data->swordPrices, &data->hammerPrices, &data->bowPrices}) {
        // Six models for each weapon kind.
        EXPECT_EQ(prices->size(), 6u);
    }
}

TEST_F(GameDataTest, EveryTemplateLoads) {
    // Templates are matched to the price lists by size, so adding a priced model without its
    // prefab fails here.
    EXPECT_EQ(data->warriorWithHorse.size(), data->characterPrices.size());
    EXPECT_EQ(data->warriorWithoutHorse.size(), data->characterPrices.size());
    EXPECT_EQ(data->horseTemplates.size(), data->horsePrices.size());
    EXPECT_FALSE(data->companions.empty());
    // Gathers pointers into the loaded data, which the fixture keeps alive, so one loop can try
    // them all and name the path that fails.
    std::vector<const GameData::PrefabRef*> all{&data->cameraWarriorWithHorse,
                                                &data->cameraWarriorWithoutHorse};
    for (const auto* list : {&data->warriorWithHorse, &data->warriorWithoutHorse, &data->companions,
                             &data->horseTemplates}) {
        for (const auto& ref : *list) all.push_back(&ref);
    }
    for (const GameData::PrefabRef* ref : all) EXPECT_TRUE(ref->Get()) << ref->Path();
}

}  // namespace
}  // namespace game
