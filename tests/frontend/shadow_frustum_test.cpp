/*
 * Checks the volume fitted around the near part of a camera's view for the shadow map, and the
 * view frustum that culls bounding spheres. The shadow tests push known world points through the
 * fitted matrix and look at where they land in clip space, so no graphics device is needed.
 * Coverage is tested with the corners of the view, and steadiness by fitting again after the
 * camera turns or walks. The remaining tests place spheres around the frustum's planes and follow
 * one sphere through a model matrix.
 */
#include "frontend/shadow_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frontend/view_frustum.h"

namespace frontend {
namespace {

// Points the way the light travels, down from the sun, so a step toward the sun is along -kSun.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.4f, -0.7f, 0.6f));
constexpr int kMapSize = 1024;

// The quaternion product pitches the camera by 15 degrees first and then yaws it about the world's
// y axis. The distance of 50 is where the shadowed slice of the view ends.
ShadowView ViewAt(glm::vec3 position, float yawDegrees) {
    ShadowView view;
    view.cameraToWorld =
        glm::translate(glm::mat4(1), position) *
        glm::mat4_cast(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)));
    view.verticalFov = glm::radians(60.0f);
    view.aspect = 16.0f / 9;
    view.nearPlane = 0.3f;
    view.distance = 50;
    return view;
}

// A point is inside the map when each of the three results lies between -1 and 1.
glm::vec3 Project(const glm::mat4& m, glm::vec3 p) {
    const glm::vec4 clip = m * glm::vec4(p, 1);
    return glm::vec3(clip) / clip.w;
}

TEST(ShadowFrustumTest, TheWholeShadowedSliceOfTheViewIsInsideTheMap) {
    const ShadowView view = ViewAt({3, 2, -7}, 30);
    const ShadowFrustum fit = FitShadowFrustum(view, kSun, kMapSize, 40);
    const glm::vec3 eye{view.cameraToWorld[3]};
    // The columns of the matrix are the camera's own axes in the world. This camera looks along
    // its +z, unlike GL's view space, which looks along -z.
    const glm::vec3 forward{view.cameraToWorld[2]};
    const glm::vec3 right{view.cameraToWorld[0]};
    const glm::vec3 up{view.cameraToWorld[1]};
    // At distance d the view reaches d × tan(fov / 2) up and down, and the aspect times that
    // sideways: at 50 m about 28.9 m and 51.3 m.
    const float tanHalf = std::tan(view.verticalFov / 2);
    for (float d : {view.nearPlane, view.distance}) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec3 corner = eye + forward * d +
                                         right * (sx * d * tanHalf * view.aspect) +
                                         up * (sy * d * tanHalf);
                const glm::vec3 p = Project(fit.viewProjection, corner);
                EXPECT_LE(glm::abs(p.x), 1.0f);
                EXPECT_LE(glm::abs(p.y), 1.0f);
                EXPECT_GE(p.z, -1.0f);
                EXPECT_LE(p.z, 1.0f);
            }
        }
    }
    // Casters up to the reach toward the sun are still in front of the map's near plane.
    const glm::vec3 behind = fit.centre - kSun * (fit.radius + 39);
    // The fit was asked for a reach of 40 and this point is 39 beyond the sphere, so it must pass
    // with 1 to spare.
    EXPECT_GE(Project(fit.viewProjection, behind).z, -1.0f);
    // The map's side is the sphere's diameter, shared among 1024 texels.
    EXPECT_NEAR(fit.texelSize, 2 * fit.radius / kMapSize, 1e-6f);
}

// Turning the camera in place must not resize the map, or every shadow edge would swim.
TEST(ShadowFrustumTest, TurningTheCameraKeepsTheMapsScale) {
    const ShadowFrustum a = FitShadowFrustum(ViewAt({0, 2, 0}, 0), kSun, kMapSize, 40);
    for (float yaw : {17.0f, 90.0f, 211.0f}) {
        const ShadowFrustum b = FitShadowFrustum(ViewAt({0, 2, 0}, yaw), kSun, kMapSize, 40);
        // Compared exactly, since even a slight change of radius would rescale the texel grid
        // between frames.
        EXPECT_EQ(a.radius, b.radius) << yaw;
        EXPECT_EQ(a.texelSize, b.texelSize) << yaw;
    }
}

// Walking moves the map in whole texels, so a still object lands on the same texels.
TEST(ShadowFrustumTest, WalkingMovesTheMapInWholeTexels) {
    const ShadowFrustum a = FitShadowFrustum(ViewAt({0, 2, 0}, 30), kSun, kMapSize, 40);
    // A fixed point in the world; only the camera moves between the two fits.
    const glm::vec3 post{5, 0, 12};
    const glm::vec3 pa = Project(a.viewProjection, post);
    for (float step : {0.013f, 0.31f, 1.7f}) {
        const ShadowFrustum b =
            FitShadowFrustum(ViewAt({step, 2, step * 0.5f}, 30), kSun, kMapSize, 40);
        const glm::vec3 pb = Project(b.viewProjection, post);
        // Only x and y choose a texel, so depth is free to shift by any amount.
        for (int axis = 0; axis < 2; ++axis) {
            // Clip space is 2 wide over 1024 texels, so a difference times 512 is a distance in
            // texels. It must be a whole number but for float error.
            const float texels = (pb[axis] - pa[axis]) * kMapSize / 2;
            EXPECT_NEAR(texels, std::round(texels), 0.02f) << "step " << step << " axis " << axis;
        }
    }
}

TEST(ShadowFrustumTest, AStraightDownSunStillGivesAMap) {
    // The light is parallel to the y axis. A look-at basis with y as its up vector would have a
    // cross product of zero here and fill the matrix with NaN, which the check below would catch.
    const ShadowFrustum fit = FitShadowFrustum(ViewAt({0, 2, 0}, 0), {0, -1, 0}, kMapSize, 40);
    const glm::vec3 p = Project(fit.viewProjection, {0, 0, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LE(glm::abs(p.x), 1.0f);
    EXPECT_LE(glm::abs(p.y), 1.0f);
}

struct SphereCase {
    const char* name;
    BoundingSphere sphere;
    bool visible;
};

class ViewFrustumTest : public ::testing::TestWithParam<SphereCase> {};

// A camera at the origin looking down GL's -z, 90 degrees wide, from 1 to 100 metres.
TEST_P(ViewFrustumTest, CullsOnlySpheresWhollyOutside) {
    // No view matrix is multiplied in, so the sphere centres are already in view space.
    const ViewFrustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    EXPECT_EQ(frustum.Intersects(GetParam().sphere), GetParam().visible);
}

// BehindButLarge reaches from z = 2 to -2, past the near plane at -1. At z = -10 the left edge is
// x = -10, so a centre at -10.5 is 0.35 outside it and a radius of 1 still touches.
INSTANTIATE_TEST_SUITE_P(
    Spheres, ViewFrustumTest,
    ::testing::Values(SphereCase{"Ahead", {{0, 0, -10}, 1}, true},
                      SphereCase{"Behind", {{0, 0, 10}, 1}, false},
                      SphereCase{"BehindButLarge", {{0, 0, 2}, 4}, true},
                      SphereCase{"PastTheFarPlane", {{0, 0, -102}, 1}, false},
                      SphereCase{"StraddlingTheFarPlane", {{0, 0, -100.5f}, 1}, true},
                      SphereCase{"OffToTheLeft", {{-20, 0, -10}, 1}, false},
                      SphereCase{"TouchingTheLeftEdge", {{-10.5f, 0, -10}, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundingSphereTest, GrowsWithTheLargestScaleOfItsMatrix) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {1, 2, 3}), {1, 4, 2});
    const BoundingSphere s = TransformSphere(model, {{0, 0.5f, 0}, 1});
    // The scales are 1, 4 and 2. Taking the largest keeps the sphere around a mesh stretched
    // unevenly, and the centre's y becomes 2 + 0.5 × 4 = 4.
    EXPECT_FLOAT_EQ(s.radius, 4);
    EXPECT_FLOAT_EQ(s.centre.y, 4);
}

}  // namespace
}  // namespace frontend
