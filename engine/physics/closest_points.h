#pragma once

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"

namespace engine {

// Parameter t in [0,1] of the point of segment a-b nearest to p.
float ClosestParameterOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);

struct SegmentParameters {
    float s = 0.0f;  // along the first segment
    float t = 0.0f;  // along the second segment
};

// Parameters of the nearest pair of points between segments p1-q1 and p2-q2.
SegmentParameters ClosestParametersBetweenSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2,
                                                   glm::vec3 q2);

// Parameter t in [0,1] of the point of segment a-b nearest to the box centred at the origin with
// the given half extents (all in the box's own frame). Exact, not iterative.
float ClosestParameterSegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 halfExtents);

// Squared distance from p to the origin-centred box.
float DistanceSqPointToBox(glm::vec3 p, glm::vec3 halfExtents);

// Point of the triangle nearest to p.
glm::vec3 ClosestPointOnTriangle(glm::vec3 p, const Triangle& triangle);

struct SegmentTriangleClosest {
    float t = 0.0f;              // along the segment
    glm::vec3 onTriangle{0.0f};  // nearest point of the triangle
};

// Nearest pair of points between segment a-b and the triangle (a crossing point when they meet).
SegmentTriangleClosest ClosestSegmentToTriangle(glm::vec3 a, glm::vec3 b, const Triangle& triangle);

}  // namespace engine
