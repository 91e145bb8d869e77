#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // outward surface normal at `point`
    float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
