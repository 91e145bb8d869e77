/*
 * Steps a world frame by frame and checks how far a shaking camera strays from where it was
 * placed, then checks the noise generator behind the sway on its own. The camera tests set the
 * component's fields before the first Step, because the generators are built from them at start.
 * The noise tests construct a generator directly and call Update after each Step, so the value
 * read belongs to the time just stepped.
 */
#include "game/gameplay/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/noise.h"
#include "presentation_world.h"

namespace game {
namespace {

using testing::PresentationTest;

class CameraShakeTest : public PresentationTest {
  protected:
    CameraShake& Shake(glm::vec3 at) { return Place("Camera", at).AddComponent<CameraShake>(); }
};

TEST_F(CameraShakeTest, WithBothRadiiZeroItStaysAtItsStartPosition) {
    CameraShake& shake = Shake({4, 2, -7});
    shake.bigRadius = 0;
    shake.smallRadius = 0;
    for (int i = 0; i < 300; ++i) {
        world->Step();
        ASSERT_EQ(shake.GetTransform().GetPosition(), glm::vec3(4, 2, -7)) << "frame " << i;
    }
    EXPECT_EQ(shake.initPos, glm::vec3(4, 2, -7));
}

TEST_F(CameraShakeTest, WithTheDefaultsItWandersButNeverLeavesTheBoxAndKeepsItsDepth) {
    const glm::vec3 start{1, 5, 3};
    CameraShake& shake = Shake(start);
    float widest = 0;
    for (int i = 0; i < 20000; ++i) {
        world->Step();
        const glm::vec3 offset = shake.GetTransform().GetPosition() - start;
        // The limit holds for each axis by itself, so in a corner of the box the camera may be 3.5
        // * sqrt(2), about 4.95, from its start.
        ASSERT_LE(std::abs(offset.x), 3.5f) << "frame " << i;
        ASSERT_LE(std::abs(offset.y), 3.5f) << "frame " << i;
        ASSERT_FLOAT_EQ(offset.z, 0) << "frame " << i;
        widest = std::max({widest, std::abs(offset.x), std::abs(offset.y)});
    }
    // A shake that never moves would pass the box too.
    EXPECT_GT(widest, 0.5f);
}

TEST_F(CameraShakeTest, EachFrameMovesOnlyALittleSoTheSwayIsSmooth) {
    CameraShake& shake = Shake({0, 0, 0});
    // One Step runs before the baseline is read, so the jump from the placed position to the first
    // offset is not held to the limit for a single frame.
    world->Step();
    glm::vec3 last = shake.GetTransform().GetPosition();
    for (int i = 0; i < 600; ++i) {
        world->Step();
        const glm::vec3 now = shake.GetTransform().GetPosition();
        // At 60 frames a second the noise moves at most a few hundredths per frame.
        ASSERT_LT(glm::length(now - last), 0.25f) << "frame " << i;
        last = now;
    }
}

TEST_F(CameraShakeTest, GeneratorsTakeTheirSpeedsFromTheFieldsAtStart) {
    CameraShake& shake = Shake({0, 0, 0});
    shake.bigSpeed = 0.25f;
    shake.smallSpeed = 4;
    world->Step();
    ASSERT_TRUE(shake.noiseBigX && shake.noiseSmallY);
    EXPECT_EQ(shake.noiseBigX->speed, 0.25f);
    EXPECT_EQ(shake.noiseBigY->speed, 0.25f);
    EXPECT_EQ(shake.noiseSmallX->speed, 4);
    EXPECT_EQ(shake.noiseSmallY->speed, 4);
    EXPECT_EQ(shake.myTransform, &shake.GetTransform());
}

class NoiseTest : public PresentationTest {};

TEST_F(NoiseTest, ItStartsSomewhereInTheUnitSquareAndStaysInMinusOneToOne) {
    Noise noise(*world, 3);
    EXPECT_GE(noise.seed.x, 0);
    EXPECT_LE(noise.seed.x, 1);
    EXPECT_GE(noise.seed.y, 0);
    EXPECT_LE(noise.seed.y, 1);
    // Update moves noise.seed on in place, so the starting point is copied before the loop.
    const glm::vec2 seed = noise.seed;
    for (int i = 0; i < 5000; ++i) {
        world->Step();
        const float value = noise.Update();
        ASSERT_GE(value, -1);
        ASSERT_LE(value, 1);
    }
    // It advanced along the diagonal by speed times the time stepped.
    const float travelled = 3 * 5000 / 60.0f;
    // 5000 steps of 1/60 s are 83.33 s, which at speed 3 gives 250 on each coordinate. The
    // tolerance leaves room for float rounding summed over 5000 additions.
    EXPECT_NEAR(noise.seed.x - seed.x, travelled, 0.05f);
    EXPECT_NEAR(noise.seed.y - seed.y, travelled, 0.05f);
}

TEST_F(NoiseTest, AtSpeedZeroItReadsTheSameValueEveryFrame) {
    Noise noise(*world, 0);
    world->Step();
    const float first = noise.Update();
    for (int i = 0; i < 50; ++i) {
        world->Step();
        ASSERT_EQ(noise.Update(), first);
    }
}

}  // namespace
}  // namespace game
