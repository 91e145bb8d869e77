/*
 * Tests bounding spheres against planes taken from a matrix: TransformSphere moves a local sphere
 * into world space, where Intersects compares it with the planes the constructor stored.
 */
#include "frontend/view_frustum.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace frontend {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // Each clip-space bound (-w <= x <= w, ...) is a plane in world space: a row of the matrix
    // plus or minus the w row.
    const glm::vec4 rowX{m[0][0], m[1][0], m[2][0], m[3][0]};
    // glm indexes m[column][row], so a row takes one element from each column.
    const glm::vec4 rowY{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 rowZ{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 rowW{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        // Scaling w along with the normal keeps the plane in place and makes its distances
        // comparable with a radius.
        if (length > 0) plane /= length;
    }
}

bool ViewFrustum::Intersects(const BoundingSphere& sphere) const {
    for (const glm::vec4& plane : planes_) {
        // With radius 2, a centre at distance -3 is rejected, while one at -2 still touches and
        // passes.
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    }
    return true;
}

BoundingSphere TransformSphere(const glm::mat4& model, const BoundingSphere& local) {
    // Squared lengths are compared, so one root is enough: axis scales 1, 2 and 3 give 3.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    return {glm::vec3(model * glm::vec4(local.centre, 1)), local.radius * scale};
}

}  // namespace frontend
