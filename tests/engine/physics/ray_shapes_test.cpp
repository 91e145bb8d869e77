/*
 * Runs IntersectRay over a table of single shapes, with no world or colliders involved. Each row
 * gives a shape, a ray and a range, and states whether the ray enters the shape and, if so, at
 * what distance and with which outward normal. Misses include shapes behind the ray, beyond its
 * range or just beside it, and rays that start inside.
 */
#include "engine/physics/ray_shapes.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/shape_helpers.h"

namespace engine {
namespace {

using test::Box;

struct RayCase {
    const char* name;
    Shape shape;
    glm::vec3 origin;
    // Must not be zero, since normalising a zero vector gives no usable direction.
    glm::vec3 direction;  // normalised by the test
    float maxDistance;
    bool hits;
    float distance = 0;  // distance and normal matter only when the ray hits
    glm::vec3 normal{0};
};

class RayShapeTest : public testing::TestWithParam<RayCase> {};

TEST_P(RayShapeTest, ReportsEntryDistanceAndNormal) {
    const RayCase& c = GetParam();
    // With a unit direction, the distance and the range are both in world units.
    auto hit = IntersectRay(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance);
    // Ends the test on a mismatch, so the lines below never read an empty hit.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // Compared by component, so a failure shows which axis is off.
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
}

// The X and Z size of a unit normal on a face turned 45 degrees.
const float kHalfSqrt2 = 0.5f * std::sqrt(2.0f);

// Boxes use half extents, so BoxFace is met at 5 - 1 = 4. RotatedBoxSlantedFace has its front edge
// at 5 - sqrt(2); at x = 0.3 the slanted face lies 0.3 further back, at about 3.886. Its corner
// reaches sqrt(2), about 1.414, to the side, so x = 1.45 misses. CapsuleCapOnly passes 0.3 above
// the end of the core: sqrt(0.5² - 0.3²) = 0.4, so it enters at 5 - 0.4 with normal (-0.4, 0.3) /
// 0.5. At 2.6 the ray clears the top at 2.5. A start inside counts as a miss for each kind of
// shape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    testing::Values(
        RayCase{
            "SphereFront", Sphere{{0, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"SphereBeyondRange", Sphere{{0, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, 3.9f, false},
        RayCase{"SphereBehind", Sphere{{0, 0, -5}, 1}, {0, 0, 0}, {0, 0, 1}, 100, false},
        RayCase{"SphereSideMiss", Sphere{{1.1f, 0, 5}, 1}, {0, 0, 0}, {0, 0, 1}, 100, false},
        RayCase{"StartInsideSphere", Sphere{{0, 0, 0}, 1}, {0, 0, 0}, {0, 0, 1}, 100, false},
        RayCase{
            "BoxFace", Box({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"BoxFromAbove",
                Box({0, 0, 0}, {2, 0.5f, 2}),
                {1, 10, 1},
                {0, -1, 0},
                100,
                true,
                9.5f,
                {0, 1, 0}},
        // Turned 45 degrees about Y, the box presents an edge: the ray meets a slanted face.
        RayCase{"RotatedBoxSlantedFace",
                Box({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
                {0.3f, 0, 0},
                {0, 0, 1},
                100,
                true,
                5 - std::sqrt(2.0f) + 0.3f,
                {kHalfSqrt2, 0, -kHalfSqrt2}},
        RayCase{"RotatedBoxCornerMiss",
                Box({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
                {1.45f, 0, 0},
                {0, 0, 1},
                100,
                false},
        RayCase{
            "BoxParallelOutside", Box({0, 0, 5}, {1, 1, 1}), {0, 1.5f, 0}, {0, 0, 1}, 100, false},
        RayCase{"StartInsideBox", Box({0, 0, 0}, {1, 1, 1}), {0.5f, 0, 0}, {1, 0, 0}, 100, false},
        RayCase{"CapsuleSide",
                Capsule{{0, 0, 5}, {0, 2, 5}, 0.5f},
                {0, 1, 0},
                {0, 0, 1},
                100,
                true,
                4.5f,
                {0, 0, -1}},
        RayCase{"CapsuleTopCapFromAbove",
                Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                {0, 10, 0},
                {0, -1, 0},
                100,
                true,
                7.5f,
                {0, 1, 0}},
        RayCase{"CapsuleAlongAxisFromBelow",
                Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                {0, -3, 0},
                {0, 1, 0},
                100,
                true,
                2.5f,
                {0, -1, 0}},
        // Passes beside the cylinder part but clips the rounded end.
        RayCase{"CapsuleCapOnly",
                Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                {-5, 2.3f, 0},
                {1, 0, 0},
                100,
                true,
                5 - 0.4f,
                {-0.8f, 0.6f, 0}},
        RayCase{"CapsuleMissAbove",
                Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                {-5, 2.6f, 0},
                {1, 0, 0},
                100,
                false},
        RayCase{"StartInsideCapsule",
                Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                {0, 1, 0},
                {1, 0, 0},
                100,
                false}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
