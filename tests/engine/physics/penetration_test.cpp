/*
 * Checks how far and in which direction a capsule must move to leave an obstacle, and the
 * closest-point helpers for segments and boxes. The table drives CapsulePenetration against boxes,
 * a sphere and a capsule, and compares normal and depth only where a penetration is expected. The
 * helper tests then check the parameters from 0 to 1 that mark the nearest place on a segment.
 */
#include "engine/physics/penetration.h"

#include <gtest/gtest.h>

#include "engine/physics/closest_points.h"
#include "tests/engine/physics/shape_helpers.h"

namespace engine {
namespace {

using test::Box;
using test::Upright;

struct PenetrationCase {
    const char* name;
    Capsule capsule;
    Shape obstacle;
    bool penetrates;
    // Points from the obstacle towards the capsule: moving the capsule by normal * depth brings it
    // out.
    glm::vec3 normal{0};  // normal and depth matter only when the shapes interpenetrate
    float depth = 0;
};

class PenetrationTest : public testing::TestWithParam<PenetrationCase> {};

TEST_P(PenetrationTest, PushesOutAlongShortestWay) {
    const PenetrationCase& c = GetParam();
    auto pen = CapsulePenetration(c.capsule, c.obstacle);
    // Asserted, not expected, because the lines below read through pen, which is empty when
    // nothing penetrates.
    ASSERT_EQ(pen.has_value(), c.penetrates);
    if (!c.penetrates) return;
    EXPECT_NEAR(pen->depth, c.depth, 1e-4f);
    // The length of the difference checks direction and unit length in one go.
    EXPECT_NEAR(glm::length(pen->normal - c.normal), 0.0f, 1e-4f);
}

// Upright takes the lowest point, the radius and the full height, so a foot at -0.1 sinks 0.1 into
// a floor whose top is at 0. IntoWall reaches 0.7 + 0.5 = 1.2 past a face at 1, giving 0.2. In
// CoreInsideBox the lower core end at 0.8 is 0.2 below the top face, and the radius 0.25 makes
// 0.45. Against round shapes the depth is the radii minus the distance: 0.5 + 0.5 - 0.8 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PenetrationTest,
    testing::Values(PenetrationCase{"StandingIntoFloor",
                                    Upright({0, -0.1f, 0}, 0.5f, 2),
                                    Box({0, -1, 0}, {10, 1, 10}),
                                    true,
                                    {0, 1, 0},
                                    0.1f},
                    PenetrationCase{"RestingOnFloor", Upright({0, 0.01f, 0}, 0.5f, 2),
                                    Box({0, -1, 0}, {10, 1, 10}), false},
                    PenetrationCase{"IntoWall",
                                    Upright({0.7f, 0, 0}, 0.5f, 2),
                                    Box({2, 1, 0}, {1, 5, 5}),
                                    true,
                                    {-1, 0, 0},
                                    0.2f},
                    // Core inside the box: leaves through the nearest face plus the radius.
                    PenetrationCase{"CoreInsideBox",
                                    Capsule{{0, 0.8f, 0}, {0, 0.9f, 0}, 0.25f},
                                    Box({0, 0, 0}, {2, 1, 2}),
                                    true,
                                    {0, 1, 0},
                                    0.45f},
                    PenetrationCase{"AgainstSphere",
                                    Upright({0, 0, 0}, 0.5f, 2),
                                    Sphere{{0.8f, 1, 0}, 0.5f},
                                    true,
                                    {-1, 0, 0},
                                    0.2f},
                    PenetrationCase{"AgainstCapsule",
                                    Upright({0, 0, 0}, 0.5f, 2),
                                    Capsule{{0, 1, 0.6f}, {0, 1, 5}, 0.3f},
                                    true,
                                    {0, 0, -1},
                                    0.2f}),
    [](const testing::TestParamInfo<PenetrationCase>& info) { return info.param.name; });

TEST(ClosestPointsTest, SegmentToBoxFindsTheNearestPieceOfALongSegment) {
    // Runs diagonally past the +X+Y edge; nearest where it crosses x == y.
    glm::vec3 h{1, 1, 1};
    // Halfway between a and b lies (1, 1, 0), a point on the box edge, while both ends are well
    // away from it.
    glm::vec3 a{3, -1, 0}, b{-1, 3, 0};
    float t = ClosestParameterSegmentToBox(a, b, h);
    EXPECT_NEAR(t, 0.5f, 1e-4f);
    EXPECT_NEAR(DistanceSqPointToBox(glm::mix(a, b, t), h), 0.0f, 1e-6f);  // touches the edge
}

TEST(ClosestPointsTest, SegmentToBoxStopsAtTheSegmentEnd) {
    // The segment still nears the face at x = 1 when it ends at x = 3, so the parameter stops at
    // 1.
    float t = ClosestParameterSegmentToBox({5, 0, 0}, {3, 0.5f, 0}, {1, 1, 1});
    EXPECT_FLOAT_EQ(t, 1.0f);
}

TEST(ClosestPointsTest, ParallelSegmentsGiveAPairAtTheirDistance) {
    SegmentParameters st =
        ClosestParametersBetweenSegments({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 5, 0});
    glm::vec3 p = glm::mix(glm::vec3(0, 0, 0), glm::vec3(0, 2, 0), st.s);
    glm::vec3 q = glm::mix(glm::vec3(1, 1, 0), glm::vec3(1, 5, 0), st.t);
    // The segments run side by side from y = 1 to 2, so many pairs are equally close; only the
    // distance is checked, not which pair is returned.
    EXPECT_NEAR(glm::length(p - q), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
