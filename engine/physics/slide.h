#pragma once

#include <span>

#include "engine/physics/shapes.h"

namespace engine {

// Which sides a move touched something, as in the usual character controllers.
enum CollisionFlags : int {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

struct SlideResult {
    glm::vec3 displacement{0.0f};              // how far the capsule actually moved
    int flags = kCollidedNone;                 // CollisionFlags bits
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};  // of what it rests on when kCollidedBelow is set
};

struct SlideSettings {
    float stepOffset = 0.0f;  // ledges up to this height are climbed while moving sideways
    bool grounded = false;    // steps are only climbed from the ground, never in mid-air
    // Ground whose normal is at least this upright is stood on and walked up; anything steeper
    // is a wall that pushes only sideways, so the capsule slides down it. cos(45 deg) by default.
    float minGroundNormalY = 0.70710678f;
};

// Moves a capsule by `motion`, pushing it out of the obstacles (solid shapes and faces of the
// ground) it runs into so that the part of the motion along their surfaces is kept (it slides along
// walls and floors). The motion is cut into pieces shorter than a fraction of the radius, so thin
// walls are not tunnelled through. From the ground it climbs ledges up to the step offset, and when
// a move that does not rise leaves it hanging it comes down by up to the step offset onto ground
// below (stairs and slopes downward keep it on the ground; a higher drop is a fall).
SlideResult SlideCapsule(const Capsule& start, glm::vec3 motion, std::span<const Shape> obstacles,
                         const SlideSettings& settings = {}, std::span<const Triangle> ground = {});

}  // namespace engine
