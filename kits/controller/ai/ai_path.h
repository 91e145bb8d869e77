// The walk an AI fighter is following: corner points from the world's navigation mesh, or a
// straight line when there is no mesh (or either end is off it). The fighter steers by writing
// its movement toward the next corner, so the body it drives walks the path with the player's
// own movement.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace kits {

class AIPath {
  public:
    // Plans anew from `from` to `to`.
    void Plan(engine::World& world, glm::vec3 from, glm::vec3 to);
    void Clear();
    bool HasPath() const { return !corners_.empty(); }
    // Where the plan ends; the last requested point when there is none.
    glm::vec3 Destination() const { return destination_; }
    // Unit ground direction (x, z) from `position` toward the next corner, passing corners
    // within `cornerRadius`; zero once within `cornerRadius` of the end.
    glm::vec2 Steer(glm::vec3 position, float cornerRadius);
    // Ground distance left along the path from `position`.
    float Remaining(glm::vec3 position) const;
    const std::vector<glm::vec3>& Corners() const { return corners_; }

  private:
    std::vector<glm::vec3> corners_;
    size_t next_ = 0;
    glm::vec3 destination_{0.0f};
};

// Distance in the ground plane, which is what reach and detection ranges measure.
float GroundDistance(glm::vec3 a, glm::vec3 b);
// Unit (x, z) direction from `from` to `to`; zero when they stand on one spot.
glm::vec2 GroundDirection(glm::vec3 from, glm::vec3 to);

}  // namespace kits
