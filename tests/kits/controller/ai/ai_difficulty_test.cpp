/*
 * Loads the three shipped difficulty files and checks that each step up is harder than the one
 * before. Types are registered first, then the files are loaded in order, and a level that does
 * not load ends the test before levels are compared.
 */
#include "kits/controller/ai/ai_difficulty.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/assets.h"
#include "kits/controller/register_controller_types.h"

namespace kits {
namespace {

TEST(AIDifficultyTest, TheShippedLevelsLoadAndGrowHarderInEveryRespect) {
    RegisterControllerTypes();
    engine::Assets assets(DUNMARROW_SOURCE_DIR "/assets");
    std::shared_ptr<const AIDifficulty> levels[3];
    const char* names[] = {"data/ai/easy.json", "data/ai/normal.json", "data/ai/hard.json"};
    for (int i = 0; i < 3; ++i) {
        std::vector<engine::LoadError> errors;
        levels[i] = assets.Load<AIDifficulty>(names[i], &errors);
        ASSERT_NE(levels[i], nullptr) << names[i];
        // gtest builds the message after << only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << names[i] << ": " << errors.front().Text();
    }
    // Starts at 1 to compare neighbours: normal with easy, then hard with normal.
    for (int i = 1; i < 3; ++i) {
        const AIDifficulty& easier = *levels[i - 1];
        const AIDifficulty& harder = *levels[i];
        EXPECT_LT(harder.reactionTime, easier.reactionTime) << names[i];
        EXPECT_LT(harder.attackInterval, easier.attackInterval) << names[i];
        EXPECT_GT(harder.blockChance, easier.blockChance) << names[i];
        EXPECT_GT(harder.aggression, easier.aggression) << names[i];
        EXPECT_GT(harder.accuracy, easier.accuracy) << names[i];
        // comboLength may stay equal from one level to the next; the other values must change
        // strictly.
        EXPECT_GE(harder.comboLength, easier.comboLength) << names[i];
    }
}

}  // namespace
}  // namespace kits
