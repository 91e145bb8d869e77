/*
 * Finds where a ray first enters a sphere, box, capsule or triangle, as a distance and an outward
 * normal. The Shape overload of IntersectRay visits the variant, picks the matching Cast and then
 * applies the range limit, while the triangle overload checks the range itself. Each Cast first
 * rejects an origin inside or on its shape. Distances are in world units only if the direction is
 * unit length.
 */
#include "engine/physics/ray_shapes.h"

#include <cmath>

#include "engine/physics/closest_points.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-9f;

// Entry distance into a sphere for a ray starting outside it (no range check).
std::optional<float> EnterSphere(glm::vec3 center, float radius, glm::vec3 o, glm::vec3 d) {
    // Solves t*t + 2bt + c = 0, which has no leading factor because d is unit length. With radius
    // 1, centre 0, o = (-3,0,0) and d = +x: b = -3, c = 8, disc = 1, so t = 2.
    glm::vec3 m = o - center;
    float b = glm::dot(m, d);
    float c = glm::dot(m, m) - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<ShapeRayHit> Cast(const Sphere& s, glm::vec3 o, glm::vec3 d) {
    glm::vec3 m = o - s.center;
    if (glm::dot(m, m) <= s.radius * s.radius) return std::nullopt;
    auto t = EnterSphere(s.center, s.radius, o, d);
    if (!t) return std::nullopt;
    return ShapeRayHit{*t, glm::normalize(o + d * *t - s.center)};
}

std::optional<ShapeRayHit> Cast(const Obb& box, glm::vec3 worldOrigin, glm::vec3 worldDir) {
    glm::vec3 o = box.ToLocal(worldOrigin);
    // The transpose undoes the rotation only while the axes are orthonormal, which also keeps t
    // equal in both spaces.
    glm::vec3 d = glm::transpose(box.axes) * worldDir;
    const glm::vec3& h = box.halfExtents;
    if (DistanceSqPointToBox(o, h) == 0.0f) return std::nullopt;

    float enter = -INFINITY, leave = INFINITY;
    glm::vec3 normal{0.0f};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces, so it misses or the axis sets no
        // limit; dividing would blow up.
        if (std::abs(d[i]) <= kEpsilon) {
            if (std::abs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last slab entered gives the face that was hit. With h = 1, o = -3 and d = +1 on x,
        // t1 = 2 and the normal is -x.
        if (t1 > enter) {
            enter = t1;
            normal = glm::vec3(0.0f);
            normal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    // The origin is outside, so a negative entry means the box lies behind it.
    if (enter < 0.0f) return std::nullopt;
    return ShapeRayHit{enter, box.ToWorldDirection(normal)};
}

std::optional<ShapeRayHit> Cast(const Capsule& c, glm::vec3 o, glm::vec3 d) {
    glm::vec3 axis = c.b - c.a;
    glm::vec3 inner = glm::mix(c.a, c.b, ClosestParameterOnSegment(o, c.a, c.b));
    if (glm::dot(o - inner, o - inner) <= c.radius * c.radius) return std::nullopt;

    // The capsule is the union of a side wall and two end spheres; the ray enters it where it
    // first enters any of them.
    std::optional<ShapeRayHit> best;
    auto offer = [&](float t, glm::vec3 core) {
        if (best && best->distance <= t) return;
        best = ShapeRayHit{t, glm::normalize(o + d * t - core)};
    };
    for (glm::vec3 end : {c.a, c.b})
        if (auto t = EnterSphere(end, c.radius, o, d)) offer(*t, end);

    float len2 = glm::dot(axis, axis);
    // A core this short has no usable axis, so the end spheres alone decide.
    if (len2 > kEpsilon) {
        glm::vec3 n = axis / std::sqrt(len2);
        glm::vec3 m = o - c.a;
        glm::vec3 dPerp = d - glm::dot(d, n) * n;
        glm::vec3 mPerp = m - glm::dot(m, n) * n;
        // Dropping the part along the axis leaves a circle test; dPerp is not unit length, hence
        // qa.
        float qa = glm::dot(dPerp, dPerp);
        float qb = glm::dot(mPerp, dPerp);
        float qc = glm::dot(mPerp, mPerp) - c.radius * c.radius;
        float disc = qb * qb - qa * qc;
        if (qa > kEpsilon && disc >= 0.0f) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float along = glm::dot(m + d * t, n);
            // The wall is endless in the formula, so hits beyond the core are dropped. The sign of
            // along is tested separately because squaring loses it.
            if (t >= 0.0f && along >= 0.0f && along * along <= len2) offer(t, c.a + n * along);
        }
    }
    return best;
}

}  // namespace

std::optional<ShapeRayHit> IntersectRay(const Shape& shape, glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance) {
    auto hit = std::visit([&](const auto& s) { return Cast(s, origin, direction); }, shape);
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace engine

namespace engine {

std::optional<ShapeRayHit> IntersectRay(const Triangle& tri, glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance) {
    const glm::vec3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
    const glm::vec3 n = glm::cross(e1, e2);
    const float facing = glm::dot(direction, n);
    if (facing >= -kEpsilon) return std::nullopt;  // behind, along or degenerate
    const glm::vec3 p = glm::cross(direction, e2);
    // Equals -facing apart from rounding, so the check above keeps it away from zero.
    const float det = glm::dot(e1, p);
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - tri.a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return ShapeRayHit{t, glm::normalize(n)};
}

}  // namespace engine
