/*
 * Pins down how the graphics presets relate across levels 0 to 5. One test compares neighbouring
 * levels field by field, another holds the middle and top levels to fixed values, and the last
 * ties the particle scale to the engine's function and checks that levels out of range give the
 * nearest valid preset.
 */
#include "frontend/quality_preset.h"

#include <gtest/gtest.h>

#include "engine/render/particle_quality.h"

namespace frontend {
namespace {

// Each level up may only cost more: a player raising the setting never loses detail.
TEST(QualityPresetTest, EveryLevelUpGivesAtLeastAsMuch) {
    // Starts at 1 because each level is compared with the one below; neighbours in order put all
    // six in order.
    for (int level = 1; level <= 5; ++level) {
        const QualityPreset low = PresetForLevel(level - 1);
        const QualityPreset high = PresetForLevel(level);
        EXPECT_GE(high.resolutionScale, low.resolutionScale) << level;
        EXPECT_GE(high.msaaSamples, low.msaaSamples) << level;
        EXPECT_GE(high.shadowMapSize, low.shadowMapSize) << level;
        EXPECT_GE(high.shadowDistance, low.shadowDistance) << level;
        EXPECT_GE(high.shadowTaps, low.shadowTaps) << level;
        EXPECT_GE(high.drawDistanceScale, low.drawDistanceScale) << level;
        EXPECT_GE(high.pointLights, low.pointLights) << level;
        EXPECT_GE(high.specular, low.specular) << level;
        // Compared the other way round from the rest: this value may only fall as the level rises.
        EXPECT_LE(high.detailPixels, low.detailPixels) << level;
        EXPECT_GE(high.particleScale, low.particleScale) << level;
    }
}

TEST(QualityPresetTest, MiddleLevelsHaveSoftShadowsAndTheTopTheFullView) {
    for (int level = 2; level <= 5; ++level) {
        EXPECT_GE(PresetForLevel(level).shadowMapSize, 1024) << level;
        EXPECT_EQ(PresetForLevel(level).shadowTaps, 4) << level;
        EXPECT_TRUE(PresetForLevel(level).specular) << level;
    }
    EXPECT_EQ(PresetForLevel(5).drawDistanceScale, 1.0f);
    EXPECT_EQ(PresetForLevel(5).particleScale, 1.0f);
    // The comparison between levels accepts equal values, so this line is what shows that the
    // lowest level shortens the view.
    EXPECT_LT(PresetForLevel(0).drawDistanceScale, 1.0f);
}

TEST(QualityPresetTest, ParticleScaleIsTheEnginesAndLevelsOutsideTheRangeClamp) {
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(PresetForLevel(level).particleScale, engine::ParticleScaleForLevel(level));
    }
    EXPECT_EQ(PresetForLevel(-3), PresetForLevel(0));
    EXPECT_EQ(PresetForLevel(42), PresetForLevel(5));
    EXPECT_EQ(engine::ParticleScaleForLevel(-1), engine::ParticleScaleForLevel(0));
    // A scale of 0 would remove particles altogether at the lowest level.
    EXPECT_GT(engine::ParticleScaleForLevel(0), 0.0f);
}

}  // namespace
}  // namespace frontend
