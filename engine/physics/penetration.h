#pragma once

#include <optional>

#include "engine/physics/shapes.h"

namespace engine {

struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit direction that moves the capsule out
    float depth = 0.0f;                  // how far along `normal` it has to move
};

// How far a capsule reaches into a shape; empty when they do not overlap (or only touch).
std::optional<Penetration> CapsulePenetration(const Capsule& capsule, const Shape& obstacle);
// The same against a face of the ground: a capsule reaching behind the face is pushed out of its
// front, never through to the back.
std::optional<Penetration> CapsulePenetration(const Capsule& capsule, const Triangle& ground);

}  // namespace engine
