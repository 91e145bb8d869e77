#include "engine/physics/closest_points.h"

#include <algorithm>
#include <array>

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
    // The squared distance along the segment is a piecewise quadratic whose pieces change where
    // a coordinate crosses a face plane; minimise each piece in closed form.
    glm::vec3 d = b - a;
    // Unused slots stay at 1 and only add empty pieces at the end.
    std::array<float, 8> cuts;
    cuts.fill(1.0f);
    cuts[0] = 0.0f;
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= kEpsilon) continue;
        for (float face : {-halfExtents[i], halfExtents[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[count++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.end());

    float bestT = 0.0f;
    float bestDist = DistanceSqPointToBox(a, halfExtents);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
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
