#pragma once

#include <optional>

#include "engine/physics/shapes.h"

namespace engine {

struct ShapeCastHit {
    float distance = 0.0f;   // how far the mover travelled before touching
    glm::vec3 point{0.0f};   // where it touches the target
    glm::vec3 normal{0.0f};  // unit, out of the target toward the mover
};

// First touch of `mover` swept along the unit `direction` up to maxDistance (a sphere is a
// capsule whose ends meet). A mover that already touches the target where it starts does not
// hit it, as a ray does not see what it starts inside.
std::optional<ShapeCastHit> CastCapsule(const Capsule& mover, glm::vec3 direction,
                                        float maxDistance, const Shape& target);
// The same against the front of a face of the ground.
std::optional<ShapeCastHit> CastCapsule(const Capsule& mover, glm::vec3 direction,
                                        float maxDistance, const Triangle& target);

}  // namespace engine
