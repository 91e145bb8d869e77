/*
 * Builds the world-space capsule from radius, height and direction, with Y standing in for an
 * invalid direction.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
bool ValidDirection(int direction) {
    return direction >= 0 && direction <= 2;
}
}  // namespace

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::Awake() {
    if (!ValidDirection(direction))
        LogWarning("{}: direction {} is not 0, 1 or 2 (X, Y, Z); using Y", Describe(), direction);
}

Shape CapsuleCollider::WorldShape() const {
    Frame f = WorldFrame();
    // Awake only warns and leaves the field as it is, so the fallback is applied here.
    int axis = ValidDirection(direction) ? direction : 1;
    // The two other axes: for Z (2) they are 0 and 1. The larger scale wins, keeping the
    // cross-section round.
    float across = std::max(f.scale[(axis + 1) % 3], f.scale[(axis + 2) % 3]);
    return CapsuleAlong(f.origin + f.axes * (center * f.scale), f.axes[axis],
                        std::abs(radius) * across, std::abs(height) * f.scale[axis]);
}

}  // namespace engine
