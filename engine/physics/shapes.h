#pragma once

#include <variant>

#include <glm/glm.hpp>

namespace engine {

// World-space shapes the physics queries work on. Colliders build these from their transform
// every step; nothing here knows about objects or components.

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// All points within `radius` of the segment a-b (a sphere when a == b).
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

// Oriented box: `axes` columns are orthonormal directions, `halfExtents` measured along them.
struct Obb {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};

    glm::vec3 ToLocal(glm::vec3 p) const { return glm::transpose(axes) * (p - center); }
    glm::vec3 ToWorldDirection(glm::vec3 d) const { return axes * d; }
};

using Shape = std::variant<Obb, Sphere, Capsule>;

// One face of the ground (a terrain cell half). Its front is the side a -> b -> c turns
// counter-clockwise around; the ground lies behind it, so only its front is hit or pushed from.
struct Triangle {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};

    // Unit normal out of the front; up for a zero-area triangle.
    glm::vec3 Normal() const;
};

Aabb BoundsOf(const Obb& box);
Aabb BoundsOf(const Sphere& sphere);
Aabb BoundsOf(const Capsule& capsule);
Aabb BoundsOf(const Shape& shape);
Aabb BoundsOf(const Triangle& triangle);

// The shape grown by `margin` on every side (boxes keep their sharp corners).
Shape Inflated(const Shape& shape, float margin);

// A capsule of total `height` (caps included) centred on `center` along the unit `axis`; a
// height below two radii gives a sphere.
Capsule CapsuleAlong(glm::vec3 center, glm::vec3 axis, float radius, float height);

// Position, unit axes and per-axis scale of a local-to-world matrix. An axis scaled to zero
// keeps the world axis as its direction so shapes built from it stay finite.
struct Frame {
    glm::vec3 origin{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 scale{1.0f};
};
Frame DecomposeFrame(const glm::mat4& localToWorld);

}  // namespace engine
