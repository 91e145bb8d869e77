/*
 * Sweeps a capsule along a direction against one target shape and checks the travelled distance
 * and the surface normal at first touch. The table-driven cases all run through one test body,
 * which expects either no hit or a hit matching hand-computed geometry. A mover whose two end
 * points coincide acts as a sphere. A separate test covers single triangles, where the side from
 * which the capsule comes decides the result.
 */
#include "engine/physics/shape_cast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/shape_helpers.h"

namespace engine {
namespace {

using test::Box;

// One row of the table. Directions are unit vectors, so the expected distance is in world units,
// and the normal points from the target back towards the mover.
struct CastCase {
    const char* name;
    Capsule mover;
    glm::vec3 direction;
    Shape target;
    float distance;  // negative: no hit
    glm::vec3 normal;
};

class ShapeCastTest : public testing::TestWithParam<CastCase> {};

TEST_P(ShapeCastTest, FirstTouchIsWhereTheGeometrySays) {
    const CastCase& c = GetParam();
    auto hit = CastCapsule(c.mover, c.direction, 100.0f, c.target);
    // A miss has no normal to compare, so rows with a negative distance end here.
    if (c.distance < 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
}

// A box of half width 0.5 turned 45 degrees shows its vertical edge at x = 5 - 0.5 sqrt 2.
const float kEdgeHit = 5.0f - 0.5f * std::sqrt(2.0f) - 0.5f;

// Distances are the gap minus the radii: sphere into sphere gives 5 - 1 - 0.5 = 3.5. In
// StartsTouching the centres are 1 apart while the radii sum to 1.5, so the shapes already
// overlap, and that counts as no hit.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCastTest,
    testing::Values(
        CastCase{"SphereIntoSphere",
                 {{0, 0, 0}, {0, 0, 0}, 0.5f},
                 {0, 0, 1},
                 Sphere{{0, 0, 5}, 1},
                 3.5f,
                 {0, 0, -1}},
        CastCase{"SphereIntoBoxFace",
                 {{0, 0, 0}, {0, 0, 0}, 0.5f},
                 {1, 0, 0},
                 Box({5, 0, 0}, {1, 1, 1}),
                 3.5f,
                 {-1, 0, 0}},
        CastCase{"SphereIntoTurnedBoxEdge",
                 {{0, 0, 0}, {0, 0, 0}, 0.5f},
                 {1, 0, 0},
                 Box({5, 0, 0}, {0.5f, 1, 0.5f}, {0, 45, 0}),
                 kEdgeHit,
                 {-1, 0, 0}},
        CastCase{"LyingCapsuleOntoBoxTop",
                 {{-1, 5, 0}, {1, 5, 0}, 0.5f},
                 {0, -1, 0},
                 Box({0, 0, 0}, {3, 1, 3}),
                 3.5f,
                 {0, 1, 0}},
        CastCase{"CapsuleIntoCapsuleSide",
                 {{0, -1, 0}, {0, 1, 0}, 0.5f},
                 {0, 0, 1},
                 Capsule{{-2, 0, 6}, {2, 0, 6}, 0.5f},
                 5.0f,
                 {0, 0, -1}},
        CastCase{
            "PassesBeside", {{0, 0, 0}, {0, 0, 0}, 0.5f}, {0, 0, 1}, Sphere{{2, 0, 5}, 1}, -1, {}},
        CastCase{
            "MovingAway", {{0, 0, 0}, {0, 0, 0}, 0.5f}, {0, 0, -1}, Sphere{{0, 0, 5}, 1}, -1, {}},
        CastCase{"StartsTouching",
                 {{0, 0, 0}, {0, 0, 0}, 0.5f},
                 {0, 0, 1},
                 Sphere{{0, 0, 1}, 1},
                 -1,
                 {}}),
    [](const testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

TEST(ShapeCastTriangleTest, OnlyTheFrontOfAFaceIsHit) {
    // Counter-clockwise seen from above: the front is up.
    const Triangle floor{{-5, 0, -5}, {5, 0, 5}, {5, 0, -5}};
    // The bottom of the ball is at 3 - 0.5 = 2.5 above the face, which is the expected distance.
    const Capsule ball{{1, 3, -1}, {1, 3, -1}, 0.5f};
    auto down = CastCapsule(ball, {0, -1, 0}, 10, floor);
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
    // The mirrored start below the face, moving up, meets its back and must pass through.
    const Capsule below{{1, -3, -1}, {1, -3, -1}, 0.5f};
    EXPECT_FALSE(CastCapsule(below, {0, 1, 0}, 10, floor).has_value());
}

}  // namespace
}  // namespace engine
