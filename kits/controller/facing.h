// The rotation that turns an object's forward (+Z) along a world direction, for arrows in flight,
// sparks off a surface and bodies turned toward a target.
#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kits {

// Identity for a zero direction; straight up or down picks world +Z as the object's up.
inline glm::quat FacingRotation(glm::vec3 direction) {
    float length = glm::length(direction);
    if (!(length > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 forward = direction / length;
    glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // quatLookAt looks along -Z; our objects look along +Z.
    return glm::quatLookAt(-forward, up);
}

}  // namespace kits
