#include <gtest/gtest.h>

#include <vector>

#include "kits/cutscene/cutscene_ease.h"
#include "kits/cutscene/cutscene_tracks.h"

namespace kits {
namespace {

TEST(CutsceneShotTest, EasesEachLegOfTheWayByItsOwnCurve) {
    struct Case {
        CutsceneEase ease;
        float x;  // half way through the leg from 0 to 8
    };
    const std::vector<Case> cases = {
        {CutsceneEase::Linear, 4},
        {CutsceneEase::EaseIn, 2},
        {CutsceneEase::EaseOut, 6},
        {CutsceneEase::EaseInOut, 4},
    };
    for (const Case& c : cases) {
        CutsceneShot shot{
            0, {{{0, 0, 0}, 1, CutsceneEase::Linear}, {{8, 0, 0}, 2, c.ease}}, nullptr, {}};
        EXPECT_FLOAT_EQ(shot.PositionAt(0.5f).x, 0) << "the first point holds for its duration";
        EXPECT_FLOAT_EQ(shot.PositionAt(2).x, c.x) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(shot.PositionAt(3).x, 8);
    }
    // Slow at both ends: a quarter of the time covers less than a quarter of the way.
    EXPECT_LT(ApplyEase(CutsceneEase::EaseInOut, 0.25f), 0.25f);
    EXPECT_GT(ApplyEase(CutsceneEase::EaseInOut, 0.75f), 0.75f);
}

TEST(CutsceneShotTest, CutsAtKeysWithoutDurationAndStaysAtTheLastPoint) {
    CutsceneShot shot{2,
                      {{{0, 0, 0}, 0},
                       {{4, 0, 0}, 0},  // an instant cut to the second point
                       {{4, 0, 4}, 1, CutsceneEase::Linear},
                       {{9, 9, 9}, -1}},  // a negative duration counts as none
                      nullptr,
                      {}};
    EXPECT_FLOAT_EQ(shot.PositionAt(0).x, 4);
    EXPECT_FLOAT_EQ(shot.PositionAt(0.5f).z, 2);
    EXPECT_FLOAT_EQ(shot.PositionAt(-1).x, 4) << "before the shot: its first framing";
    EXPECT_FLOAT_EQ(shot.PositionAt(10).y, 9);
    EXPECT_FLOAT_EQ(shot.End(), 3);

    CutsceneShot empty;
    EXPECT_FLOAT_EQ(empty.PositionAt(1).x, 0);
}

}  // namespace
}  // namespace kits
