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
    glm::vec3 displacement{0.0f};  // how far the capsule actually moved
    int flags = kCollidedNone;     // CollisionFlags bits
};

struct SlideSettings {
    float stepOffset = 0.0f;  // ledges up to this height are climbed while moving sideways
    bool grounded = false;    // steps are only climbed from the ground, never in mid-air
};

// Moves a capsule by `motion`, pushing it out of the obstacles it runs into so that the part of
// the motion along their surfaces is kept (it slides along walls and floors). The motion is cut
// into pieces shorter than a fraction of the radius, so thin walls are not tunnelled through.
SlideResult SlideCapsule(const Capsule& start, glm::vec3 motion, std::span<const Shape> obstacles,
                         const SlideSettings& settings = {});

}  // namespace engine
