/*
 * Builds the collider's world-space sphere from the object's frame.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::WorldShape() const {
    Frame f = WorldFrame();
    float scale = std::max({f.scale.x, f.scale.y, f.scale.z});
    // The offset is scaled per axis before being rotated; abs turns a negative radius positive.
    return Sphere{f.origin + f.axes * (center * f.scale), std::abs(radius) * scale};
}

}  // namespace engine
