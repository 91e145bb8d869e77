#pragma once

#include <optional>

#include "engine/physics/shapes.h"

namespace engine {

struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit direction that moves the capsule out
    float depth = 0.0f;                  // how far along `normal` it has to move
    // The obstacle's point nearest the capsule's core, and the normal of the obstacle's face
    // there (for a box edge, the most upward of the faces meeting at it): a character stands on
    // the top of a step when its rounded bottom rests on the step's edge.
    glm::vec3 point{0.0f};
    glm::vec3 surface{0.0f, 1.0f, 0.0f};
};

// How far a capsule reaches into a shape; empty when they do not overlap (or only touch).
std::optional<Penetration> CapsulePenetration(const Capsule& capsule, const Shape& obstacle);
// The same against a face of the ground: a capsule reaching behind the face is pushed out of its
// front, never through to the back.
std::optional<Penetration> CapsulePenetration(const Capsule& capsule, const Triangle& ground);

}  // namespace engine
