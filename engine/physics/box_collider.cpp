/*
 * Builds the world-space oriented box from the local center and size.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size);
}

Shape BoxCollider::WorldShape() const {
    Frame f = WorldFrame();
    glm::vec3 worldCenter = f.origin + f.axes * (center * f.scale);
    // Halved to half extents; abs makes a negative size act as positive.
    return Obb{worldCenter, f.axes, 0.5f * glm::abs(size) * f.scale};
}

}  // namespace engine
