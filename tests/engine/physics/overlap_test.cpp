/*
 * Runs Overlaps over a table of shape pairs: spheres, boxes and capsules, alone and mixed. Each
 * row is one named test that asks for the answer in both argument orders. Many rows come in near
 * pairs, one just reaching and one just missing, so a small error in a distance or a rotation
 * flips one of them. Box takes a centre, half extents and optional Euler angles in degrees.
 */
#include "engine/physics/overlap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/shape_helpers.h"

namespace engine {
namespace {

using test::Box;

// One row of the table; the name becomes part of the test's name, so it must be unique and use
// only letters, digits or underscores.
struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
};

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MatchesExpectationInBothOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    // The answer must not depend on which shape comes first, so a box and sphere row also covers
    // sphere and box.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

const float kSqrt2 = std::sqrt(2.0f);
// About 0.707. A sphere of radius 0.1 centred at kDiag + 0.05 starts at about 0.657: inside the
// turned box's corner, but past the unturned face at 0.5.
const float kDiag = 0.5f * kSqrt2;  // half diagonal of a unit square

// A capsule lying 0.25 above the face of a plank tilted 30 degrees about Z, parallel to it.
Capsule AlongPlank(float radius) {
    // The axis runs 0.25 from the plank's centre plane. With a half thickness of 0.1 that leaves
    // 0.15 to the face, so radius 0.1 keeps a gap and 0.2 reaches.
    float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
    // The plank's own X and Y axes after the turn; the capsule's ends at 1.5 stay within its half
    // length of 2, so the face decides and not an edge.
    glm::vec3 along{c, s, 0}, normal{-s, c, 0};
    return Capsule{-1.5f * along + 0.25f * normal, 1.5f * along + 0.25f * normal, radius};
}

// Exact touching counts: SpheresTouching has distance 2 and radii 1 + 1. In BoxSphereCornerGap the
// nearest corner is sqrt(0.4² + 0.4²), about 0.566, away, more than the radius 0.5, though each
// axis alone would pass. The capsule passing the box edge runs 0.2 * sqrt(2), about 0.283, from
// it, between the radii 0.25 and 0.3. The edge-crossing boxes each reach sqrt(2) along Y, so they
// part at 2 * sqrt(2), tried 0.05 to either side.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    testing::Values(
        OverlapCase{"SpheresApart", Sphere{{0, 0, 0}, 1}, Sphere{{2.1f, 0, 0}, 1}, false},
        OverlapCase{"SpheresTouching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        OverlapCase{"SphereInsideSphere", Sphere{{0, 0, 0}, 3}, Sphere{{0.5f, 0, 0}, 0.1f}, true},
        OverlapCase{"BoxSphereFace", Box({0, 0, 0}, {1, 1, 1}), Sphere{{1.4f, 0, 0}, 0.5f}, true},
        OverlapCase{"BoxSphereCornerGap", Box({0, 0, 0}, {1, 1, 1}), Sphere{{1.4f, 1.4f, 0}, 0.5f},
                    false},
        // Turned 45 degrees about Y, the box's corner reaches out along X to the half diagonal.
        OverlapCase{"RotatedBoxCornerReachesSphere", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}),
                    Sphere{{kDiag + 0.05f, 0, 0}, 0.1f}, true},
        OverlapCase{"UnrotatedBoxMissesSameSphere", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    Sphere{{kDiag + 0.05f, 0, 0}, 0.1f}, false},
        OverlapCase{"RotatedBoxFaceMissesSphereOnDiagonal",
                    Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), Sphere{{0.55f, 0, 0.55f}, 0.1f},
                    false},
        OverlapCase{"UnrotatedBoxCornerReachesSameSphere", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    Sphere{{0.55f, 0, 0.55f}, 0.1f}, true},
        OverlapCase{"CapsuleSideTouchesSphere", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                    Sphere{{0.9f, 1, 0}, 0.5f}, true},
        OverlapCase{"CapsuleCapMissesSphere", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                    Sphere{{0.8f, 2.8f, 0}, 0.5f}, false},
        OverlapCase{"CapsuleEndReachesSphereAbove", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f},
                    Sphere{{0, 2.9f, 0}, 0.5f}, true},
        OverlapCase{"CrossedCapsules", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.2f},
                    Capsule{{0, -2, 0.3f}, {0, 2, 0.3f}, 0.2f}, true},
        OverlapCase{"ParallelCapsulesApart", Capsule{{0, 0, 0}, {0, 2, 0}, 0.2f},
                    Capsule{{0.5f, 0, 0}, {0.5f, 2, 0}, 0.2f}, false},
        OverlapCase{"CapsuleThroughBoxCore", Box({0, 0, 0}, {1, 1, 1}),
                    Capsule{{-5, 0, 0}, {5, 0, 0}, 0.1f}, true},
        OverlapCase{"CapsulePassingBoxEdge", Box({0, 0, 0}, {1, 1, 1}),
                    Capsule{{-5, 1.2f, 1.2f}, {5, 1.2f, 1.2f}, 0.25f}, false},
        OverlapCase{"CapsuleGrazingBoxEdge", Box({0, 0, 0}, {1, 1, 1}),
                    Capsule{{-5, 1.2f, 1.2f}, {5, 1.2f, 1.2f}, 0.3f}, true},
        OverlapCase{"CapsuleAbovePlankKeepsGap", Box({0, 0, 0}, {2, 0.1f, 1}, {0, 0, 30}),
                    AlongPlank(0.1f), false},
        OverlapCase{"CapsuleAbovePlankReaches", Box({0, 0, 0}, {2, 0.1f, 1}, {0, 0, 30}),
                    AlongPlank(0.2f), true},
        OverlapCase{"BoxesFaceToFace", Box({0, 0, 0}, {1, 1, 1}), Box({1.9f, 0, 0}, {1, 1, 1}),
                    true},
        OverlapCase{"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        // Two boxes turned about different axes only separate along an edge-cross axis.
        OverlapCase{"EdgeSeparatedBoxes", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}),
                    Box({0, 2 * kSqrt2 + 0.05f, 0}, {1, 1, 1}, {0, 0, 45}), false},
        OverlapCase{"EdgeCrossingBoxes", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}),
                    Box({0, 2 * kSqrt2 - 0.05f, 0}, {1, 1, 1}, {0, 0, 45}), true},
        OverlapCase{"RotatedBoxReachesNeighbour", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
                    Box({2.3f, 0, 0}, {1, 1, 1}), true}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
