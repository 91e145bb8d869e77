// What the frontend draws for an object: one primitive mesh and its materials.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

// Cone: 1 across at the base (y = -0.5), a point at y = 0.5. Wedge: a unit cube cut along the
// diagonal from its bottom front edge to its top back edge (a ramp rising toward +z). RoundedBox:
// a unit cube with bevelled edges, for armour plates and horse bodies.
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Cone, Wedge, RoundedBox };

// How a surface takes light. The defaults are matte and plain: a dull painted cloth. Stone and
// wood stay low on smoothness; polished armour is smooth and metallic; wet or waxed surfaces
// sit between.
struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;  // image path under assets/, empty for none
    glm::vec2 textureOffset{0, 0};
    glm::vec2 textureScale{1, 1};  // repeats of the texture across the mesh's own coordinates
    float smoothness = 0.2f;       // 0 rough (broad faint highlight) .. 1 polished (tight bright)
    float metallic = 0;  // 0 a dielectric (white highlight), 1 a metal (tinted, no diffuse)

    static void Reflect(TypeBuilder<Material>& t);
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

    // The first material (the whole mesh's, for a one-material renderer); a default one when
    // the list is empty.
    Material GetMaterial() const { return materials.empty() ? Material{} : materials.front(); }
    void SetMaterial(const Material& material);
};

// A character body: drawn like a mesh renderer; the frontend poses it from the object's Animator.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine
