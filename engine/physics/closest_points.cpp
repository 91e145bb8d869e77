#include "engine/physics/closest_points.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-9f;
}

float ClosestParameterOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = b - a;
    float len2 = glm::dot(d, d);
    if (len2 <= kEpsilon) return 0.0f;
    return std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
}

SegmentParameters ClosestParametersBetweenSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2,
                                                   glm::vec3 q2) {
    glm::vec3 d1 = q1 - p1;
    glm::vec3 d2 = q2 - p2;
    glm::vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    if (a <= kEpsilon && e <= kEpsilon) return {};
    if (a <= kEpsilon) return {0.0f, std::clamp(f / e, 0.0f, 1.0f)};
    float c = glm::dot(d1, r);
    if (e <= kEpsilon) return {std::clamp(-c / a, 0.0f, 1.0f), 0.0f};

    float b = glm::dot(d1, d2);
    float denom = a * e - b * b;
    // Parallel segments have no unique answer; any point of the first one will do as a start.
    float s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
    return {s, t};
}

float DistanceSqPointToBox(glm::vec3 p, glm::vec3 halfExtents) {
    glm::vec3 outside = glm::max(glm::abs(p) - halfExtents, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

float ClosestParameterSegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 halfExtents) {
    // The common case of a character on a floor or against a wall: both ends lie over one face
    // (inside the box's slabs on two axes, beyond the same face on the third). The distance is
    // then the height over that face, least at one end.
    int outsideAxis = -1;
    bool overOneFace = true;
    for (int i = 0; i < 3 && overOneFace; ++i) {
        const bool aIn = std::abs(a[i]) <= halfExtents[i], bIn = std::abs(b[i]) <= halfExtents[i];
        if (aIn && bIn) continue;
        const bool sameSide = (a[i] > halfExtents[i] && b[i] > halfExtents[i]) ||
                              (a[i] < -halfExtents[i] && b[i] < -halfExtents[i]);
        if (!sameSide || outsideAxis >= 0) overOneFace = false;
        outsideAxis = i;
    }
    if (overOneFace) {
        if (outsideAxis < 0) return 0.0f;  // wholly inside: every point is at distance zero
        return std::abs(b[outsideAxis]) < std::abs(a[outsideAxis]) ? 1.0f : 0.0f;
    }

    // The squared distance along the segment is a piecewise quadratic whose pieces change where
    // a coordinate crosses a face plane; minimise each piece in closed form.
    glm::vec3 d = b - a;
    // The start, up to six face crossings, the end.
    std::array<float, 8> cuts;
    cuts[0] = 0.0f;
    int count = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= kEpsilon) continue;
        for (float face : {-halfExtents[i], halfExtents[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[count++] = t;
        }
    }
    // Insertion sort: a handful of values.
    for (int i = 2; i < count; ++i)
        for (int j = i; j > 1 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    cuts[count++] = 1.0f;

    float bestT = 0.0f;
    float bestDist = DistanceSqPointToBox(a, halfExtents);
    for (int k = 0; k + 1 < count; ++k) {
        float t0 = cuts[k];
        float t1 = cuts[k + 1];
        float mid = 0.5f * (t0 + t1);
        // Quadratic A t^2 + B t + C from the axes that lie outside the box on this piece.
        float qa = 0.0f, qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = a[i] + d[i] * mid;
            float face =
                x > halfExtents[i] ? halfExtents[i] : (x < -halfExtents[i] ? -halfExtents[i] : x);
            if (face == x) continue;
            float e = a[i] - face;
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * e;
        }
        float t = qa > kEpsilon ? std::clamp(-qb / (2.0f * qa), t0, t1) : t1;
        float dist = DistanceSqPointToBox(a + d * t, halfExtents);
        if (dist < bestDist) {
            bestDist = dist;
            bestT = t;
        }
    }
    return bestT;
}

}  // namespace engine

namespace engine {

glm::vec3 ClosestPointOnTriangle(glm::vec3 p, const Triangle& tri) {
    // Voronoi regions of the vertices, edges and face, in the order that needs fewest dots.
    const glm::vec3 ab = tri.b - tri.a, ac = tri.c - tri.a, ap = p - tri.a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return tri.a;
    const glm::vec3 bp = p - tri.b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return tri.b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return tri.a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - tri.c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return tri.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return tri.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return tri.b + (tri.c - tri.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (std::abs(denom) <= kEpsilon) return tri.a;  // degenerate: any vertex is as good
    return tri.a + ab * (vb / denom) + ac * (vc / denom);
}

SegmentTriangleClosest ClosestSegmentToTriangle(glm::vec3 a, glm::vec3 b, const Triangle& tri) {
    // A segment crossing the face is at distance zero there.
    const glm::vec3 n = glm::cross(tri.b - tri.a, tri.c - tri.a);
    const float da = glm::dot(n, a - tri.a), db = glm::dot(n, b - tri.a);
    if ((da <= 0.0f && db >= 0.0f) || (da >= 0.0f && db <= 0.0f)) {
        if (da != db) {
            const float t = da / (da - db);
            const glm::vec3 x = glm::mix(a, b, t);
            const glm::vec3 q = ClosestPointOnTriangle(x, tri);
            if (glm::dot(x - q, x - q) <= 1e-12f) return {t, q};
        }
    }
    // Otherwise the nearest pair has an end of the segment or lies on an edge of the triangle.
    auto distSq = [](glm::vec3 u, glm::vec3 v) { return glm::dot(u - v, u - v); };
    SegmentTriangleClosest best{0.0f, ClosestPointOnTriangle(a, tri)};
    float bestDist = distSq(a, best.onTriangle);
    auto offer = [&](float t, glm::vec3 q) {
        float d = distSq(glm::mix(a, b, t), q);
        if (d < bestDist) {
            bestDist = d;
            best = {t, q};
        }
    };
    offer(1.0f, ClosestPointOnTriangle(b, tri));
    const glm::vec3 corners[3] = {tri.a, tri.b, tri.c};
    for (int i = 0; i < 3; ++i) {
        glm::vec3 p = corners[i], q = corners[(i + 1) % 3];
        SegmentParameters st = ClosestParametersBetweenSegments(a, b, p, q);
        offer(st.s, glm::mix(p, q, st.t));
    }
    return best;
}

}  // namespace engine
