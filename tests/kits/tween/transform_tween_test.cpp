/*
 * Moves or turns an object between two values and checks where it stands after a given number of
 * frames. The fixture sets up a linear rise from 0 to 3 over one second, so at 60 frames a second
 * the expected height is frames / 20. Play() starts the motion, and the world's frames carry it
 * forward in scaled game time.
 */
#include "kits/tween/transform_tween.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/engine_types.h"
#include "kits/tween/register_tween_types.h"

namespace kits {
namespace {

class TransformTweenTest : public ::testing::Test {
  protected:
    TransformTweenTest() : object(Make()), tween(object.AddComponent<TransformTween>()) {
        tween.from = {0, 0, 0};
        tween.to = {0, 3, 0};
        tween.duration = 1;
        tween.ease = TweenEase::Linear;
    }

    engine::Object& Make() {
        engine::RegisterEngineTypes();
        RegisterTweenTypes();
        return world.CreateObject("Portcullis");
    }
    float Height() const { return object.GetTransform().localPosition.y; }

    // The order matters: object is created in world, and tween is added to object.
    engine::World world;
    engine::Object& object;
    TransformTween& tween;
};

TEST_F(TransformTweenTest, StaysPutUntilPlayedThenReachesItsEndInGameTime) {
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(Height(), 0);
    tween.Play();
    world.RunFrames(30);
    EXPECT_NEAR(Height(), 1.5f, 1e-4f);
    EXPECT_TRUE(tween.IsPlaying());
    // One frame more than the remaining 30, so rounding in the summed frame times cannot leave the
    // tween just short of its end.
    world.RunFrames(31);
    EXPECT_FLOAT_EQ(Height(), 3);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TransformTweenTest, PlayingACompletedTweenLeavesItAtItsEnd) {
    tween.Play();
    world.RunFrames(70);
    object.GetTransform().localPosition.y = 3;
    // A completed tween ignores Play(); it takes ResetToStart() to run it again.
    tween.Play();
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(Height(), 3);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TransformTweenTest, PlayingAgainMidwayGoesOnFromWhereItStands) {
    tween.Play();
    world.RunFrames(30);
    // The 45 frames add up to 0.75 s and a height of 2.25. A restart from the bottom would give
    // only 0.75.
    tween.Play();
    world.RunFrames(15);
    EXPECT_NEAR(Height(), 2.25f, 1e-4f);
}

TEST_F(TransformTweenTest, StallsWhileTheGameIsPaused) {
    tween.Play();
    world.RunFrames(30);
    world.GetTime().timeScale = 0;
    world.RunFrames(120);
    EXPECT_NEAR(Height(), 1.5f, 1e-4f);
}

TEST_F(TransformTweenTest, WaitsItsDelayBeforeMoving) {
    tween.delay = 0.5f;
    tween.Play();
    // One frame short of the 30 that make up the delay. The next 31 bring the total to 60, half a
    // second of which is motion.
    world.RunFrames(29);
    EXPECT_FLOAT_EQ(Height(), 0);
    world.RunFrames(31);
    EXPECT_NEAR(Height(), 1.5f, 1e-4f);
}

TEST_F(TransformTweenTest, ZeroDurationJumpsToTheEndOnTheNextFrame) {
    tween.duration = 0;
    tween.Play();
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Height(), 3);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TransformTweenTest, TurnsAWingByEulerAngles) {
    tween.channel = TweenChannel::LocalRotation;
    tween.to = {0, -100, 0};
    tween.Play();
    world.RunFrames(61);
    glm::vec3 euler = object.GetTransform().GetLocalEulerAngles();
    // A turn of -100 degrees reads back as 360 - 100 = 260. The height stays 0 because this
    // channel leaves the position alone.
    EXPECT_NEAR(euler.y, 260, 1e-2f);
    EXPECT_FLOAT_EQ(Height(), 0);
}

TEST_F(TransformTweenTest, EasedCurvesStartAndEndWhereLinearDoes) {
    for (TweenEase ease : {TweenEase::EaseInOut, TweenEase::EaseOut}) {
        // The second pass finds the tween completed, and Play() would do nothing without this
        // reset.
        tween.ResetToStart();
        tween.ease = ease;
        tween.Play();
        world.RunFrames(15);
        float early = Height();
        EXPECT_GT(early, 0) << static_cast<int>(ease);
        EXPECT_LT(early, 3) << static_cast<int>(ease);
        world.RunFrames(50);
        EXPECT_FLOAT_EQ(Height(), 3) << static_cast<int>(ease);
    }
}

TEST_F(TransformTweenTest, PlaysOnEnableWhenAskedTo) {
    tween.playOnEnable = true;
    // The component was enabled before the flag was set, so it takes a new activation to trigger
    // the play.
    object.SetActive(false);
    object.SetActive(true);
    world.RunFrames(61);
    EXPECT_FLOAT_EQ(Height(), 3);
}

}  // namespace
}  // namespace kits
