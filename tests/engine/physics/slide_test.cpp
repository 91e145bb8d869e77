/*
 * Moves an upright capsule through small sets of boxes and checks the displacement that remains
 * and the flags naming the sides that were touched. The first tests cover plain sliding: free
 * space, walls, floor, ceiling and a thin wall met at high speed. The table-driven ones then add
 * step climbing, which depends on the ledge height and on whether the capsule was grounded before
 * the move. Expected values follow from the box faces and the capsule radius, within a small
 * tolerance.
 */
#include "engine/physics/slide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/shape_helpers.h"

namespace engine {
namespace {

using test::Box;
using test::Upright;

constexpr float kTolerance = 2e-3f;

// A floor whose top is y = 0 and a wall whose face is x = 1.
const std::vector<Shape> kRoom{Box({0, -1, 0}, {50, 1, 50}), Box({1.5f, 2, 0}, {0.5f, 5, 50})};

TEST(SlideTest, FreeMoveGoesTheWholeWay) {
    SlideResult r = SlideCapsule(Upright({0, 5, 0}, 0.5f, 2), {1, 2, 3}, {});
    EXPECT_NEAR(glm::length(r.displacement - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(r.flags, kCollidedNone);
}

TEST(SlideTest, StopsAtWall) {
    // Starting 0.01 above the floor keeps the floor out of a sideways move, so the flags can be
    // compared exactly with the side flag.
    SlideResult r = SlideCapsule(Upright({0, 0.01f, 0}, 0.5f, 2), {3, 0, 0}, kRoom);
    EXPECT_NEAR(r.displacement.x, 0.5f, kTolerance);  // radius 0.5 against the face at x = 1
    EXPECT_NEAR(r.displacement.y, 0.0f, kTolerance);
    EXPECT_EQ(r.flags, kCollidedSides);
}

TEST(SlideTest, DiagonalPushIntoWallKeepsTheTangentialPart) {
    // The wall takes the x part after 0.5, while the z part must arrive in full rather than end at
    // the first contact.
    SlideResult r = SlideCapsule(Upright({0, 0.01f, 0}, 0.5f, 2), {2, 0, 2}, kRoom);
    EXPECT_NEAR(r.displacement.x, 0.5f, kTolerance);
    EXPECT_NEAR(r.displacement.z, 2.0f, kTolerance);
}

TEST(SlideTest, ThinWallIsNotTunnelledThrough) {
    // The wall is 0.04 thick and the move is 10 long, so testing just the end position would miss
    // it. The near face is at 1 - 0.02 = 0.98, which stops the centre at 0.68.
    std::vector<Shape> wall{Box({1, 1, 0}, {0.02f, 2, 5})};
    SlideResult r = SlideCapsule(Upright({0, 0, 0}, 0.3f, 2), {10, 0, 0}, wall);
    EXPECT_NEAR(r.displacement.x, 1 - 0.02f - 0.3f, kTolerance);
}

TEST(SlideTest, FallsOntoFloorAndReportsBelow) {
    SlideResult r = SlideCapsule(Upright({0, 3, 0}, 0.5f, 2), {0, -10, 0}, kRoom);
    EXPECT_NEAR(r.displacement.y, -3.0f, kTolerance);
    EXPECT_TRUE(r.flags & kCollidedBelow);
}

TEST(SlideTest, WalkingWithGravitySlidesAlongFloor) {
    // The small downward part presses the capsule on the floor. It must be absorbed without
    // shortening the walk or raising a side flag.
    SlideResult r = SlideCapsule(Upright({-5, 0, 0}, 0.5f, 2), {1, -0.1f, 0}, kRoom);
    EXPECT_NEAR(r.displacement.x, 1.0f, kTolerance);
    EXPECT_NEAR(r.displacement.y, 0.0f, kTolerance);
    EXPECT_EQ(r.flags, kCollidedBelow);
}

TEST(SlideTest, HeadHitsCeiling) {
    std::vector<Shape> ceiling{Box({0, 3, 0}, {5, 0.5f, 5})};  // underside at y = 2.5
    // The top of the capsule is at y = 2, which leaves 0.5 of the requested 2 before the
    // underside.
    SlideResult r = SlideCapsule(Upright({0, 0, 0}, 0.5f, 2), {0, 2, 0}, ceiling);
    EXPECT_NEAR(r.displacement.y, 0.5f, kTolerance);
    EXPECT_EQ(r.flags, kCollidedAbove);
}

struct StepCase {
    const char* name;
    float ledge;    // height of the ledge in front, its face at x = 1
    bool grounded;  // on the ground before the move
    bool climbs;
    // Not read for rows that climb.
    float blockedX;  // where the capsule stops when it does not climb
};

class StepTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepTest, ClimbsOnlyLowLedgesFromTheGround) {
    const StepCase& c = GetParam();
    // The second box spans x = 1 to 5 and rises from the floor to the ledge height, so its top is
    // level ground to step onto.
    std::vector<Shape> world{Box({0, -1, 0}, {50, 1, 50}),
                             Box({3, c.ledge / 2, 0}, {2, c.ledge / 2, 5})};
    // Every row starts at floor height; the grounded argument alone tells the slide whether
    // stepping is allowed.
    SlideResult r = SlideCapsule(Upright({0, 0, 0}, 0.5f, 2), {2, -0.05f, 0}, world,
                                 {.stepOffset = 0.3f, .grounded = c.grounded});
    if (c.climbs) {
        EXPECT_NEAR(r.displacement.x, 2.0f, kTolerance);
        EXPECT_NEAR(r.displacement.y, c.ledge, kTolerance);
    } else {
        EXPECT_NEAR(r.displacement.x, c.blockedX, kTolerance);
        EXPECT_NEAR(r.displacement.y, 0.0f, kTolerance);
    }
    EXPECT_TRUE(r.flags & kCollidedBelow);
}

// With a step offset of 0.3, a ledge of 0.25 can be climbed and one of 0.6 cannot. The high ledge
// reaches above the lower cap's centre at 0.5, so the straight side stops at 1 - 0.5. In the last
// row the edge lies 0.25 below that centre, which leaves sqrt(0.25 - 0.0625) = 0.433 sideways and
// stops the capsule at about 0.567.
INSTANTIATE_TEST_SUITE_P(Ledges, StepTest,
                         testing::Values(StepCase{"LowLedge", 0.25f, true, true, 0},
                                         StepCase{"HighLedge", 0.6f, true, false, 0.5f},
                                         // Stopped by the ledge's edge against the rounded
                                         // bottom, which does not ride up over it.
                                         StepCase{"LowLedgeInMidAir", 0.25f, false, false,
                                                  1 - std::sqrt(0.25f - 0.0625f)}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace engine
