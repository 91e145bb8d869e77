/*
 * Checks the random generator's ranges and repeatability, its rounding helpers and its Perlin
 * noise. Seeds are fixed, so each run draws the same numbers. Rounding and noise are static
 * functions that need no generator, and both are compared with tables of exact values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(Random, IntRangeExcludesTheTopAndCoversEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The top is excluded, so Range(-2, 3) can give -2, -1, 0, 1 and 2, five values in all.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4) << "empty range reads min";
    // With reversed integer bounds the first argument is returned.
    EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(Random, FloatRangeIsInclusiveAndValueStaysInUnitInterval) {
    Random random(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    // Unlike the integer overload, reversed float bounds still give a value between the two.
    const float reversed = random.Range(2.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 2.0f);
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000000);
        ASSERT_EQ(va, b.Range(0, 1000000));
        // A single draw could match by chance under two seeds, so one difference anywhere in 100
        // draws is enough.
        differs |= va != c.Range(0, 1000000);
    }
    EXPECT_TRUE(differs);
    // Reseeding after 100 draws must bring back the state of a new generator, with nothing carried
    // over.
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(a.Value(), fresh.Value());
}

struct RoundCase {
    float in;
    float out;
};

class RoundHalfToEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEven, Table) {
    // A float comparison treats -0 and 0 as equal, so the -0.5 case passes with either sign.
    EXPECT_EQ(Random::RoundHalfToEven(GetParam().in), GetParam().out);
    EXPECT_EQ(Random::RoundHalfToEvenInt(GetParam().in), static_cast<int>(GetParam().out));
}

// Ties go to the even neighbour: 1.5 and 2.5 both give 2, while 3.5 gives 4. The last entry is the
// largest float below 0.5; adding 0.5 to it in float arithmetic rounds up to 1, so a version built
// on floor(x + 0.5) would fail there.
INSTANTIATE_TEST_SUITE_P(Random, RoundHalfToEven,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2},
                                           RoundCase{2.5f, 2}, RoundCase{3.5f, 4},
                                           RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{2.4f, 2},
                                           RoundCase{2.6f, 3}, RoundCase{-2.6f, -3},
                                           RoundCase{7.0f, 7}, RoundCase{0.49999997f, 0}));

struct PerlinSample {
    float x;
    float y;
    float value;
};

constexpr PerlinSample kPerlinSamples[] = {
    {1.3f, 2.7f, 0.80815393f},
    {0.5f, 0.5f, 0.25f},
    {-4.25f, 7.75f, 0.54246044f},
    {123.456f, -78.9f, 0.50766307f},
};

TEST(Random, PerlinNoiseStaysInUnitRangeAndIsSmooth) {
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Covers x from -17 to about 17.4 and y from 3 to about 60.9, so negative coordinates
            // and many cells are visited.
            const float x = i * 0.173f - 17.0f;
            const float y = j * 0.291f + 3.0f;
            const float n = Random::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // A shift of 0.001 may change the value by at most 0.01, which would expose a jump at
            // a cell border.
            ASSERT_NEAR(n, Random::PerlinNoise(x + 0.001f, y), 0.01f);
        }
    }
    EXPECT_LT(lo, 0.25f) << "the field spreads over the range";
    EXPECT_GT(hi, 0.75f);
    // At whole coordinates the noise sits at the middle of its range.
    EXPECT_EQ(Random::PerlinNoise(3, 5), 0.5f);
    // The field itself is pinned: terrain and every scene shaped by it depend on these values.
    for (const auto& [x, y, value] : kPerlinSamples)
        EXPECT_FLOAT_EQ(Random::PerlinNoise(x, y), value);
    // Floats of this size are 64 apart and carry no fraction, so only the range is checked.
    const float huge = Random::PerlinNoise(1e9f, -1e9f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 1.0f);
}

}  // namespace
}  // namespace engine
