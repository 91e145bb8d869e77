#include "engine/physics/penetration.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/closest_points.h"

namespace engine {

namespace {

constexpr float kCoincident = 1e-6f;

// Any direction perpendicular to the capsule's axis; used when the two cores coincide.
glm::vec3 SideOf(const Capsule& c) {
    glm::vec3 axis = c.b - c.a;
    glm::vec3 side = glm::cross(axis, glm::vec3(0.0f, 0.0f, 1.0f));
    if (glm::dot(side, side) < kCoincident) side = glm::cross(axis, glm::vec3(1.0f, 0.0f, 0.0f));
    if (glm::dot(side, side) < kCoincident) return {0.0f, 1.0f, 0.0f};
    return glm::normalize(side);
}

// Points p (on the capsule core) and q (on the obstacle core, whose own radius is
// `obstacleRadius`) at contact; round obstacles have the contact normal as their surface.
std::optional<Penetration> Separate(const Capsule& c, glm::vec3 p, glm::vec3 q,
                                    float obstacleRadius) {
    const float reach = c.radius + obstacleRadius;
    glm::vec3 d = p - q;
    float dist = glm::length(d);
    if (dist >= reach) return std::nullopt;
    glm::vec3 normal = dist > kCoincident ? d / dist : SideOf(c);
    return Penetration{normal, reach - dist, q + normal * obstacleRadius, normal};
}

std::optional<Penetration> Against(const Capsule& c, const Sphere& s) {
    glm::vec3 p = glm::mix(c.a, c.b, ClosestParameterOnSegment(s.center, c.a, c.b));
    return Separate(c, p, s.center, s.radius);
}

std::optional<Penetration> Against(const Capsule& c, const Capsule& o) {
    SegmentParameters st = ClosestParametersBetweenSegments(c.a, c.b, o.a, o.b);
    return Separate(c, glm::mix(c.a, c.b, st.s), glm::mix(o.a, o.b, st.t), o.radius);
}

// The most upward normal of the box faces the local point q lies on; `fallback` inside.
glm::vec3 FaceAt(const Obb& box, glm::vec3 q, glm::vec3 fallback) {
    glm::vec3 best = fallback;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            if (q[i] * side < box.halfExtents[i] - 1e-5f) continue;
            glm::vec3 n = box.axes[i] * side;
            if (!found || n.y > best.y) best = n;
            found = true;
        }
    }
    return best;
}

std::optional<Penetration> Against(const Capsule& c, const Obb& box) {
    glm::vec3 a = box.ToLocal(c.a);
    glm::vec3 b = box.ToLocal(c.b);
    const glm::vec3& h = box.halfExtents;
    glm::vec3 p = glm::mix(a, b, ClosestParameterSegmentToBox(a, b, h));
    glm::vec3 q = glm::clamp(p, -h, h);
    glm::vec3 d = p - q;
    float dist = glm::length(d);
    if (dist >= c.radius) return std::nullopt;
    const glm::vec3 point = box.center + box.axes * q;
    if (dist > kCoincident) {
        const glm::vec3 normal = box.ToWorldDirection(d / dist);
        return Penetration{normal, c.radius - dist, point, FaceAt(box, q, normal)};
    }

    // The core itself is inside the box: leave through the face that needs the shortest push.
    Penetration best{{}, INFINITY, point, {}};
    for (int i = 0; i < 3; ++i) {
        float up = h[i] + c.radius - std::min(a[i], b[i]);
        float down = h[i] + c.radius + std::max(a[i], b[i]);
        if (up < best.depth) best.normal = box.axes[i], best.depth = up;
        if (down < best.depth) best.normal = -box.axes[i], best.depth = down;
    }
    best.surface = best.normal;
    return best;
}

}  // namespace

std::optional<Penetration> CapsulePenetration(const Capsule& capsule, const Shape& obstacle) {
    return std::visit([&](const auto& o) { return Against(capsule, o); }, obstacle);
}

}  // namespace engine

namespace engine {

std::optional<Penetration> CapsulePenetration(const Capsule& c, const Triangle& tri) {
    const glm::vec3 n = tri.Normal();
    const float da = glm::dot(n, c.a - tri.a), db = glm::dot(n, c.b - tri.a);
    const float deepest = std::min(da, db);
    if (deepest < 0.0f) {
        // Part of the core is under the face: lift it out along the normal when the deepest
        // end is above the face (a neighbouring face takes it otherwise).
        glm::vec3 end = da <= db ? c.a : c.b;
        glm::vec3 onPlane = end - n * deepest;
        glm::vec3 q = ClosestPointOnTriangle(onPlane, tri);
        if (glm::dot(onPlane - q, onPlane - q) <= 1e-10f)
            return Penetration{n, c.radius - deepest, onPlane, n};
    }
    SegmentTriangleClosest st = ClosestSegmentToTriangle(c.a, c.b, tri);
    glm::vec3 d = glm::mix(c.a, c.b, st.t) - st.onTriangle;
    float dist = glm::length(d);
    if (dist >= c.radius) return std::nullopt;
    glm::vec3 normal = dist > kCoincident ? d / dist : n;
    if (glm::dot(normal, n) < 0.0f) return std::nullopt;  // touching from behind
    return Penetration{normal, c.radius - dist, st.onTriangle, n};
}

}  // namespace engine
