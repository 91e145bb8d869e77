#pragma once

#include <optional>

#include "engine/physics/shapes.h"

namespace engine {

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// First point where the ray (unit `direction`) enters the shape within maxDistance. A ray that
// starts inside a shape does not hit it, so a caster never finds the volume it stands in.
std::optional<ShapeRayHit> IntersectRay(const Shape& shape, glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance);
// Where the ray crosses the triangle's front within maxDistance; rays from behind pass through.
std::optional<ShapeRayHit> IntersectRay(const Triangle& triangle, glm::vec3 origin,
                                        glm::vec3 direction, float maxDistance);

}  // namespace engine
