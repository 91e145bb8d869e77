#include "engine/physics/shape_cast.h"

#include <cmath>

#include "engine/physics/closest_points.h"

namespace engine {

namespace {

constexpr float kTouching = 1e-4f;
constexpr int kMaxSteps = 48;

// Nearest points of the mover's core segment and the target's core (centre, segment, solid box
// or face), and how far apart the cores are when the surfaces touch.
struct Cores {
    glm::vec3 onMover;
    glm::vec3 onTarget;
    float targetRadius;
};

Cores Nearest(const Capsule& m, const Sphere& s) {
    return {glm::mix(m.a, m.b, ClosestParameterOnSegment(s.center, m.a, m.b)), s.center, s.radius};
}

Cores Nearest(const Capsule& m, const Capsule& c) {
    SegmentParameters st = ClosestParametersBetweenSegments(m.a, m.b, c.a, c.b);
    return {glm::mix(m.a, m.b, st.s), glm::mix(c.a, c.b, st.t), c.radius};
}

Cores Nearest(const Capsule& m, const Obb& box) {
    glm::vec3 a = box.ToLocal(m.a), b = box.ToLocal(m.b);
    glm::vec3 p = glm::mix(a, b, ClosestParameterSegmentToBox(a, b, box.halfExtents));
    glm::vec3 q = glm::clamp(p, -box.halfExtents, box.halfExtents);
    return {box.center + box.axes * p, box.center + box.axes * q, 0.0f};
}

Cores Nearest(const Capsule& m, const Triangle& tri) {
    SegmentTriangleClosest st = ClosestSegmentToTriangle(m.a, m.b, tri);
    return {glm::mix(m.a, m.b, st.t), st.onTriangle, 0.0f};
}

// Conservative advancement: the gap between a translating convex shape and a fixed one is a
// convex function of the distance travelled, so a Newton step along it never passes the touch.
template <class Target>
std::optional<ShapeCastHit> Sweep(const Capsule& mover, glm::vec3 dir, float maxDistance,
                                  const Target& target) {
    float travelled = 0.0f;
    for (int step = 0; step < kMaxSteps; ++step) {
        const glm::vec3 offset = dir * travelled;
        const Capsule moved{mover.a + offset, mover.b + offset, mover.radius};
        const Cores cores = Nearest(moved, target);
        const glm::vec3 apart = cores.onMover - cores.onTarget;
        const float coreDistance = glm::length(apart);
        const float gap = coreDistance - mover.radius - cores.targetRadius;
        if (step == 0 && gap <= 0.0f) return std::nullopt;
        const glm::vec3 normal = coreDistance > 1e-9f ? apart / coreDistance : -dir;
        if (gap <= kTouching)
            return ShapeCastHit{travelled, cores.onTarget + normal * cores.targetRadius, normal};
        const float closing = -glm::dot(dir, normal);
        if (closing <= 1e-6f) return std::nullopt;  // the gap only grows from here
        travelled += gap / closing;
        if (travelled > maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ShapeCastHit> CastCapsule(const Capsule& mover, glm::vec3 direction,
                                        float maxDistance, const Shape& target) {
    return std::visit([&](const auto& t) { return Sweep(mover, direction, maxDistance, t); },
                      target);
}

std::optional<ShapeCastHit> CastCapsule(const Capsule& mover, glm::vec3 direction,
                                        float maxDistance, const Triangle& target) {
    if (glm::dot(direction, target.Normal()) >= 0.0f) return std::nullopt;
    return Sweep(mover, direction, maxDistance, target);
}

}  // namespace engine
