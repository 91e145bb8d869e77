#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/slide.h"

namespace engine {

// An upright capsule moved by explicit calls rather than by forces: Move slides it along solid
// colliders. It does not turn with its object. It is a solid collider itself, so triggers and
// other solids report contacts with it.
class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    // Ledges up to this height are climbed while walking on the ground.
    float stepOffset = 0.3f;
    // Whether the last Move ended resting on something below.
    bool isGrounded = false;
    // CollisionFlags bits of the last Move.
    int collisionFlags = kCollidedNone;

    // Moves by `motion` (world units, not scaled by time), stopping at and sliding along enabled
    // solid colliders of active objects other than its own object tree. Does nothing while
    // the controller is disabled or inactive. Returns the CollisionFlags bits.
    int Move(glm::vec3 motion);

    Shape WorldShape() const override;

    static void Reflect(TypeBuilder<CharacterController>& t);
};

}  // namespace engine
