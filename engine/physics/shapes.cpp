#include "engine/physics/shapes.h"

namespace engine {

Aabb BoundsOf(const Obb& box) {
    // Each world axis reaches as far as the box's half extents projected onto it.
    glm::vec3 reach{0.0f};
    for (int i = 0; i < 3; ++i) reach += glm::abs(box.axes[i]) * box.halfExtents[i];
    return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const Sphere& sphere) {
    return {sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)};
}

Aabb BoundsOf(const Capsule& capsule) {
    glm::vec3 r(capsule.radius);
    return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Aabb BoundsOf(const Shape& shape) {
    return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

}  // namespace engine
