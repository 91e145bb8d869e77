/*
 * Steps a World by chosen frame lengths and checks the clock values and the number of fixed steps
 * that follow. The parameterised cases cover how frame time is cut into 0.02 s steps, and the
 * single tests cover time scale, the cap on long frames and what a component reads inside its
 * hooks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"

namespace engine {
namespace {

struct FixedStepCase {
    double frameLength;
    int frames;
    uint64_t expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, CountForFrameLength) {
    const FixedStepCase& c = GetParam();
    World world;
    // Unused time carries over between frames: three 1 s frames count as 3 x 0.333 = 0.999 s,
    // which gives 49 steps and not 3 x 16 = 48.
    for (int i = 0; i < c.frames; ++i) world.Step(c.frameLength);
    EXPECT_EQ(world.FixedStepCount(), c.expectedSteps);
}

// 0.02 s steps; a one-second frame only catches up 0.333 s (16 steps, the rest carried over).
INSTANTIATE_TEST_SUITE_P(Time, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0 / 60, 1, 0},
                                           FixedStepCase{1.0 / 60, 60, 50},
                                           FixedStepCase{1.0 / 30, 1, 1},
                                           FixedStepCase{1.0 / 30, 30, 50},
                                           FixedStepCase{0.1, 1, 5}, FixedStepCase{0.1, 10, 50},
                                           FixedStepCase{1.0, 1, 16}, FixedStepCase{1.0, 3, 49}));

TEST(Time, NoFixedStepsWhileTimeScaleIsZero) {
    World world;
    world.GetTime().timeScale = 0;
    // RunSeconds has to measure unscaled time here, since scaled time stands still.
    world.RunSeconds(1.0);
    EXPECT_EQ(world.FixedStepCount(), 0u);
    EXPECT_EQ(world.GetTime().time, 0.0);
    EXPECT_NEAR(world.GetTime().unscaledTime, 1.0, 1e-9);
    EXPECT_EQ(world.GetTime().deltaTime, 0.0f);
    EXPECT_NEAR(world.GetTime().unscaledDeltaTime, 1.0f / 60, 1e-7);
}

TEST(Time, ScaledTimeFollowsTimeScaleAndFrameCountCounts) {
    World world;
    world.GetTime().timeScale = 2;
    // 30 frames of 1/60 s are 0.5 s unscaled, doubled to 1 s, which holds 50 fixed steps.
    world.RunFrames(30);
    EXPECT_NEAR(world.GetTime().time, 1.0, 1e-9);
    EXPECT_NEAR(world.GetTime().unscaledTime, 0.5, 1e-9);
    EXPECT_EQ(world.GetTime().frameCount, 30);
    EXPECT_EQ(world.FixedStepCount(), 50u);
}

TEST(Time, LongFrameDeltaIsCapped) {
    World world;
    world.Step(5.0);
    EXPECT_NEAR(world.GetTime().deltaTime, 0.333f, 1e-6);
    EXPECT_NEAR(world.GetTime().unscaledDeltaTime, 5.0f, 1e-6);
}

class FixedProbe : public Component {
  public:
    // No delta is negative, so -1 exposes a hook that never ran.
    float seenInFixed = -1;
    float seenInUpdate = -1;
    void FixedUpdate() override { seenInFixed = GetWorld().GetTime().deltaTime; }
    void Update() override { seenInUpdate = GetWorld().GetTime().deltaTime; }
};

TEST(Time, DeltaTimeReadsFixedStepInsideFixedUpdate) {
    World world;
    auto& probe = world.CreateObject("P").AddComponent<FixedProbe>();
    // Two whole 0.02 s steps fit into this frame, so FixedUpdate runs as well as Update.
    world.Step(0.05);
    EXPECT_FLOAT_EQ(probe.seenInFixed, 0.02f);
    EXPECT_FLOAT_EQ(probe.seenInUpdate, 0.05f);
}

TEST(Time, VirtualClockUsesTheConfiguredFrameStep) {
    WorldOptions options;
    options.fixedFrameStep = 0.25;
    World world(std::move(options));
    world.RunSeconds(1.0);
    EXPECT_EQ(world.GetTime().frameCount, 4);
}

}  // namespace
}  // namespace engine
