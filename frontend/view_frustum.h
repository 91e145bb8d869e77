// The six planes of a view volume (perspective or orthographic), taken from its view-projection
// matrix, for culling bounding spheres before anything is drawn.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

struct BoundingSphere {
    glm::vec3 centre{0};
    float radius = 0;
};

class ViewFrustum {
  public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane (a sphere near a corner may pass:
    // culling keeps what it is unsure of).
    bool Intersects(const BoundingSphere& sphere) const;

  private:
    std::array<glm::vec4, 6> planes_;  // xyz inward unit normal, w offset
};

// The sphere around a local-space sphere after a model matrix (its largest axis scale).
BoundingSphere TransformSphere(const glm::mat4& model, const BoundingSphere& local);

}  // namespace frontend
