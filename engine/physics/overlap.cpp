/*
 * Answers whether two shapes, or a triangle and a shape, share a point, without computing contact
 * data. Round shapes reduce to the squared distance between their cores against the radii, while
 * box against box and box against triangle search for a separating axis. std::visit picks the
 * concrete pair of types at run time.
 */
#include "engine/physics/overlap.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/closest_points.h"

namespace engine {

namespace {

float DistanceSq(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Comparing squares avoids a root but needs a reach of zero or more. Equality counts: radii 1 and
// 2 with centres 3 apart give 9 <= 9, a touch.
bool Within(float distSq, float reach) {
    return distSq <= reach * reach;
}

bool Test(const Sphere& a, const Sphere& b) {
    return Within(DistanceSq(a.center, b.center), a.radius + b.radius);
}

bool Test(const Capsule& c, const Sphere& s) {
    glm::vec3 p = glm::mix(c.a, c.b, ClosestParameterOnSegment(s.center, c.a, c.b));
    return Within(DistanceSq(p, s.center), c.radius + s.radius);
}

bool Test(const Capsule& x, const Capsule& y) {
    SegmentParameters st = ClosestParametersBetweenSegments(x.a, x.b, y.a, y.b);
    return Within(DistanceSq(glm::mix(x.a, x.b, st.s), glm::mix(y.a, y.b, st.t)),
                  x.radius + y.radius);
}

bool Test(const Obb& box, const Sphere& s) {
    return Within(DistanceSqPointToBox(box.ToLocal(s.center), box.halfExtents), s.radius);
}

bool Test(const Obb& box, const Capsule& c) {
    // In the box's own frame it is axis-aligned around the origin. With unit axes the change of
    // frame keeps lengths, so the radius carries over as it is.
    glm::vec3 a = box.ToLocal(c.a);
    glm::vec3 b = box.ToLocal(c.b);
    float t = ClosestParameterSegmentToBox(a, b, box.halfExtents);
    return Within(DistanceSqPointToBox(glm::mix(a, b, t), box.halfExtents), c.radius);
}

// Separating-axis test over the 15 candidate axes of two oriented boxes.
bool Test(const Obb& a, const Obb& b) {
    constexpr float kParallel = 1e-6f;
    glm::mat3 r;     // b's axes expressed in a's frame
    glm::mat3 absR;  // padded so near-parallel edge pairs do not produce a false separation
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // glm indexes the column first, so column j holds b's axis j as seen from a.
            r[j][i] = glm::dot(a.axes[i], b.axes[j]);
            absR[j][i] = std::abs(r[j][i]) + kParallel;
        }
    glm::vec3 t = a.ToLocal(b.center);
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // Face normals of a. Aligned boxes of half extent 1 with centres 2.5 apart on x are separated,
    // because 2.5 > 1 + 1.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[0][i] + eb[1] * absR[1][i] + eb[2] * absR[2][i];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    // Face normals of b: the centre offset is projected onto b's axis j through column j of r.
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[j][0] + ea[1] * absR[j][1] + ea[2] * absR[j][2];
        float dist = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::abs(dist) > ra + eb[j]) return false;
    }
    // Cross products of edge i of a with edge j of b. A box's own edge adds nothing along such an
    // axis, so two extents per box remain.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[j][i2] + ea[i2] * absR[j][i1];
            float rb = eb[j1] * absR[j2][i] + eb[j2] * absR[j1][i];
            float dist = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

template <class A, class B>
bool Dispatch(const A& a, const B& b) {
    // Sphere against Obb has no Test in that order, so it compiles to the swapped call.
    if constexpr (requires { Test(a, b); })
        return Test(a, b);
    else
        return Test(b, a);
}

}  // namespace

bool Overlaps(const Shape& a, const Shape& b) {
    return std::visit([](const auto& x, const auto& y) { return Dispatch(x, y); }, a, b);
}

namespace {

bool Touches(const Triangle& tri, const Sphere& s) {
    return Within(DistanceSq(ClosestPointOnTriangle(s.center, tri), s.center), s.radius);
}

bool Touches(const Triangle& tri, const Capsule& c) {
    SegmentTriangleClosest st = ClosestSegmentToTriangle(c.a, c.b, tri);
    return Within(DistanceSq(glm::mix(c.a, c.b, st.t), st.onTriangle), c.radius);
}

// Separating axes of a box and a triangle: the box's three axes, the face normal and the nine
// products of box axes with triangle edges, all in the box's frame.
bool Touches(const Triangle& tri, const Obb& box) {
    const glm::vec3 v[3] = {box.ToLocal(tri.a), box.ToLocal(tri.b), box.ToLocal(tri.c)};
    const glm::vec3& h = box.halfExtents;
    auto separates = [&](glm::vec3 axis) {
        // An edge parallel to a box axis gives a near-zero product, which cannot prove a gap.
        if (glm::dot(axis, axis) <= 1e-12f) return false;
        float p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
        float r = h.x * std::abs(axis.x) + h.y * std::abs(axis.y) + h.z * std::abs(axis.z);
        // The box covers -r to r, so the triangle is apart when its three projections all lie
        // beyond one end.
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis(0.0f);
        axis[i] = 1.0f;
        if (separates(axis)) return false;
    }
    const glm::vec3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    if (separates(glm::cross(edges[0], edges[1]))) return false;
    for (const glm::vec3& e : edges)
        for (int i = 0; i < 3; ++i) {
            glm::vec3 axis(0.0f);
            axis[i] = 1.0f;
            if (separates(glm::cross(axis, e))) return false;
        }
    return true;
}

}  // namespace

bool Overlaps(const Triangle& triangle, const Shape& shape) {
    return std::visit([&](const auto& s) { return Touches(triangle, s); }, shape);
}

}  // namespace engine
