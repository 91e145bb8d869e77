#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/slide.h"

namespace engine {

// An upright capsule moved by explicit calls rather than by forces: Move slides it along solid
// colliders and terrain. It does not turn with its object. It is a solid collider itself, so
// triggers and other solids report contacts with it.
class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    // Ledges up to this height are climbed while walking on the ground, and ground up to this
    // far below is followed down (stairs, slopes) instead of falling.
    float stepOffset = 0.3f;
    // Steepest ground it stands on and walks up, in degrees; steeper faces are walls it slides
    // down.
    float slopeLimit = 45.0f;
    // Whether the last Move ended resting on ground (not on a face steeper than slopeLimit).
    bool isGrounded = false;
    // Unit normal of the ground it rests on after the last Move; straight up while it is not
    // grounded.
    glm::vec3 groundNormal{0.0f, 1.0f, 0.0f};
    // CollisionFlags bits of the last Move.
    int collisionFlags = kCollidedNone;

    // Moves by `motion` (world units, not scaled by time), stopping at and sliding along enabled
    // solid colliders of active objects other than its own object tree, whose layers are in its
    // collisionMask. Does nothing while the controller is disabled or inactive. Returns the
    // CollisionFlags bits.
    int Move(glm::vec3 motion);

    Shape WorldShape() const override;

    static void Reflect(TypeBuilder<CharacterController>& t);

  private:
    // Kept between moves so a step does not allocate.
    std::vector<Shape> obstacles_;
    std::vector<Triangle> ground_;
};

}  // namespace engine
