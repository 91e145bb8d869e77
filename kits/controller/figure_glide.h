// Draws a body's figure between the body's fixed steps. A body moves 50 times a second and the
// screen shows frames at its own rate; a figure put where the body stood part way between its
// last two steps glides instead of stuttering. The body calls Stepped after each step and Place
// every frame; the body's own transform stays where the physics put it.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace kits {

class FigureGlide {
  public:
    // A step took the body from `before` to `after`, facing `yaw` degrees of heading. A body put
    // somewhere else since the last step (spawned, teleported) glides from there, not from the
    // old place.
    void Stepped(glm::vec3 before, glm::vec3 after, float yaw);
    // Puts `figure` on the glide for this frame and returns where it is drawn. `position` and
    // `yaw` are the body's now: a body moved by other code since its last step (spawned,
    // teleported) is drawn there at once.
    glm::vec3 Place(const engine::World& world, engine::Transform& figure, glm::vec3 position,
                    float yaw);
    // Forgets the steps (the body was switched off or handed to something else).
    void Reset() { stepped_ = false; }

  private:
    bool stepped_ = false;
    glm::vec3 previousPosition_{0.0f};
    glm::vec3 lastPosition_{0.0f};
    float previousYaw_ = 0;
    float lastYaw_ = 0;
};

}  // namespace kits
