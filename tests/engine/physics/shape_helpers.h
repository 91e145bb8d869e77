#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/shapes.h"

namespace engine::test {

inline Obb Box(glm::vec3 center, glm::vec3 halfExtents, glm::vec3 eulerDeg = glm::vec3(0.0f)) {
    return Obb{center, glm::mat3_cast(glm::quat(glm::radians(eulerDeg))), halfExtents};
}

// Upright capsule standing on `bottom`, total height including the caps.
inline Capsule Upright(glm::vec3 bottom, float radius, float height) {
    return Capsule{bottom + glm::vec3(0, radius, 0), bottom + glm::vec3(0, height - radius, 0),
                   radius};
}

}  // namespace engine::test
