/*
 * Computes world-space bounds of the physics shapes, grows shapes by a margin, and derives
 * capsules and frames from raw placement data. BoundsOf and Inflated on a Shape visit the variant
 * and run the code for the kind it holds. No state is kept, so calls may come in any order.
 */
#include "engine/physics/shapes.h"

#include <algorithm>

namespace engine {

Aabb BoundsOf(const Obb& box) {
    // Each world axis reaches as far as the box's half extents projected onto it.
    glm::vec3 reach{0.0f};
    // abs stops opposite signs cancelling: a unit box turned 45 degrees about y reaches 0.5 *
    // 0.707 + 0.5 * 0.707 = 0.707 along x.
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

Aabb BoundsOf(const Triangle& t) {
    return {glm::min(glm::min(t.a, t.b), t.c), glm::max(glm::max(t.a, t.b), t.c)};
}

glm::vec3 Triangle::Normal() const {
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

Shape Inflated(const Shape& shape, float margin) {
    struct Grow {
        float m;
        Shape operator()(Obb b) const {
            b.halfExtents += glm::vec3(m);
            return b;
        }
        Shape operator()(Sphere s) const {
            s.radius += m;
            return s;
        }
        Shape operator()(Capsule c) const {
            c.radius += m;
            return c;
        }
    };
    return std::visit(Grow{margin}, shape);
}

Capsule CapsuleAlong(glm::vec3 center, glm::vec3 axis, float radius, float height) {
    // Height 2 with radius 0.5 puts the ends 0.5 from center; height 0.6 clamps to 0, so they
    // meet.
    float core = std::max(0.5f * height - radius, 0.0f);
    return Capsule{center - axis * core, center + axis * core, radius};
}

Frame DecomposeFrame(const glm::mat4& m) {
    Frame f;
    f.origin = glm::vec3(m[3]);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 column(m[i]);
        float length = glm::length(column);
        // A length has no sign, so a mirrored matrix gives positive scale and the flip stays in
        // the axes.
        f.scale[i] = length;
        if (length > 1e-12f) f.axes[i] = column / length;
    }
    return f;
}

}  // namespace engine
