/*
 * Checks the arithmetic of placed sound as plain functions, with no world or backend. DistanceGain
 * turns a range and a distance into a level, StereoPan turns a listener pose and a point into a
 * side, and SpatialMix blends both with the unplaced sound. Tables cover the curve and the sides
 * point by point; the other tests cover the fall between near and far and the blending.
 */
#include "engine/audio/spatial_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/core/transform.h"

namespace engine {
namespace {

// One point of the curve: the gain expected at a distance for a range. The name ends up in the
// test name, so it must be unique and without spaces.
struct GainCase {
    const char* name;
    AudioRange range;
    float distance;
    float gain;
};

// GoogleTest finds this by its argument type and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.name;
}

class DistanceGainTable : public ::testing::TestWithParam<GainCase> {};

TEST_P(DistanceGainTable, MatchesTheCurve) {
    EXPECT_NEAR(DistanceGain(GetParam().range, GetParam().distance), GetParam().gain, 1e-5f);
}

// Both curves share near 2 and far 40, so their results can be compared at equal distances.
constexpr AudioRange kLog{2, 40, AudioRolloff::Logarithmic};
constexpr AudioRange kLinear{2, 40, AudioRolloff::Linear};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Twice the near range gives 0.45 / 0.95, about 0.474, and ten times gives about 0.053; the linear
// curve halves at 21, which is 19 of the 38 metres between near and far. Where far is not beyond
// near, the gain drops straight from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, DistanceGainTable,
    ::testing::Values(GainCase{"LogAtTheListener", kLog, 0, 1}, GainCase{"LogAtNear", kLog, 2, 1},
                      // (near / d - near / far) / (1 - near / far) with near 2, far 40
                      GainCase{"LogTwiceNear", kLog, 4, (0.5f - 0.05f) / 0.95f},
                      GainCase{"LogTenTimesNear", kLog, 20, (0.1f - 0.05f) / 0.95f},
                      GainCase{"LogAtFar", kLog, 40, 0}, GainCase{"LogBeyondFar", kLog, 400, 0},
                      GainCase{"LinearHalfway", kLinear, 21, 0.5f},
                      GainCase{"LinearAtFar", kLinear, 40, 0},
                      GainCase{"NoNearRange", AudioRange{0, 10, AudioRolloff::Linear}, 5, 0.5f},
                      GainCase{"NegativeNearCountsAsZero", AudioRange{-3, 10, AudioRolloff::Linear},
                               5, 0.5f},
                      GainCase{"FarNotBeyondNearInside", AudioRange{5, 5}, 4, 1},
                      GainCase{"FarNotBeyondNearOutside", AudioRange{5, 3}, 6, 0},
                      GainCase{"NotANumberIsSilent", kLog, kNaN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DistanceGain, FallsSteadilyFromNearToFarForBothRolloffs) {
    for (const AudioRange& range : {kLog, kLinear}) {
        float previous = 1;
        // Starts just past the near range, where the gain is still 1, and stops at 39.5, before it
        // reaches 0, so both strict checks hold at each step.
        for (float d = 2.5f; d < 40; d += 0.5f) {
            const float gain = DistanceGain(range, d);
            EXPECT_LT(gain, previous) << "at " << d << " m";
            EXPECT_GT(gain, 0) << "at " << d << " m";
            previous = gain;
        }
    }
    // In the open a sound is much quieter well before the far range; the straight fade is not.
    EXPECT_LT(DistanceGain(kLog, 10), DistanceGain(kLinear, 10) / 3);
}

// A listener turned about the vertical axis only: 0 faces +Z, and 90 faces +X, which puts +Z on
// its left.
ListenerPose FacingYaw(float degrees, glm::vec3 position = {}) {
    return {position, Transform::EulerToQuat({0, degrees, 0})};
}

struct PanCase {
    const char* name;
    ListenerPose ear;
    glm::vec3 source;
    float pan;
};

void PrintTo(const PanCase& c, std::ostream* os) {
    *os << c.name;
}

class StereoPanTable : public ::testing::TestWithParam<PanCase> {};

TEST_P(StereoPanTable, LeansToTheSourcesSide) {
    // The last argument is the near range: inside 2 m the pan eases towards the centre.
    EXPECT_NEAR(StereoPan(GetParam().ear, GetParam().source, 2), GetParam().pan, 1e-5f);
}

// Only the direction on the ground counts, so a source 5 m right and 50 m up still pans fully.
// Ahead and to the right by equal amounts gives the sine of 45 degrees. At 1 m, half the near
// range, a source on the right pans 0.5, and at the listener itself there is no side and the pan
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Sides, StereoPanTable,
    ::testing::Values(PanCase{"Right", FacingYaw(0), {10, 0, 0}, 1},
                      PanCase{"Left", FacingYaw(0), {-10, 0, 0}, -1},
                      PanCase{"Ahead", FacingYaw(0), {0, 0, 10}, 0},
                      PanCase{"Behind", FacingYaw(0), {0, 0, -10}, 0},
                      PanCase{"AheadRight", FacingYaw(0), {10, 0, 10}, std::sqrt(0.5f)},
                      PanCase{"HeightDoesNotPan", FacingYaw(0), {5, 50, 0}, 1},
                      PanCase{"StraightAboveIsCentred", FacingYaw(0), {0, 50, 0}, 0},
                      PanCase{"TurnedAroundRightIsLeft", FacingYaw(180), {10, 0, 0}, -1},
                      PanCase{"TurnedRightAheadIsLeft", FacingYaw(90), {0, 0, 10}, -1},
                      PanCase{"ListenerElsewhere", FacingYaw(0, {100, 0, 100}), {90, 0, 100}, -1},
                      PanCase{"InsideNearEases", FacingYaw(0), {1, 0, 0}, 0.5f},
                      PanCase{"AtTheListenerCentred", FacingYaw(0), {0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The point is 100 m to the right, silent and hard right if it were placed. A blend of zero, a
// null listener and a blend that is not a number must each give the neutral gain 1 and pan 0
// instead.
TEST(SpatialMix, BlendZeroOrNoEarLeavesTheVoiceUntouched) {
    const ListenerPose ear = FacingYaw(0);
    for (const VoiceMix mix :
         {SpatialMix(0, kLog, &ear, {100, 0, 0}), SpatialMix(1, kLog, nullptr, {100, 0, 0}),
          SpatialMix(kNaN, kLog, &ear, {100, 0, 0})}) {
        EXPECT_EQ(mix.gain, 1);
        EXPECT_EQ(mix.pan, 0);
    }
}

TEST(SpatialMix, PartialBlendMixesThePlacedAndThePlainSound) {
    const ListenerPose ear = FacingYaw(0);
    // Beyond the far range the placed part adds nothing, so the gain is the plain share, 0.75, and
    // the pan is a quarter of full right.
    const VoiceMix beyond = SpatialMix(0.25f, kLinear, &ear, {100, 0, 0});
    EXPECT_FLOAT_EQ(beyond.gain, 0.75f);
    EXPECT_FLOAT_EQ(beyond.pan, 0.25f);
    const VoiceMix placed = SpatialMix(1, kLinear, &ear, {21, 0, 0});
    EXPECT_FLOAT_EQ(placed.gain, 0.5f);
    EXPECT_FLOAT_EQ(placed.pan, 1);
    // Without the clamp a blend of 3 would give 1 - 3 + 3 * 0.5, a negative gain of -0.5.
    EXPECT_EQ(SpatialMix(3, kLinear, &ear, {21, 0, 0}).gain, placed.gain) << "blend clamps to 1";
}

}  // namespace
}  // namespace engine
