/*
 * Moves an upright capsule through the solids around it. Move gathers nearby obstacles from the
 * physics system, lets SlideCapsule work out the permitted displacement, applies it to the
 * transform and stores the contact results. The stored isGrounded feeds the next Move, so
 * successive calls depend on each other.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Field("radius", &CharacterController::radius);
    t.Field("height", &CharacterController::height);
    t.Field("stepOffset", &CharacterController::stepOffset);
    t.Field("slopeLimit", &CharacterController::slopeLimit);
}

// The axis is world Y whatever the object's rotation, so tilting the object does not tilt the
// capsule.
Shape CharacterController::WorldShape() const {
    const Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.GetLossyScale());
    return CapsuleAlong(transform.TransformPoint(center), {0.0f, 1.0f, 0.0f},
                        std::abs(radius) * std::max(scale.x, scale.z), std::abs(height) * scale.y);
}

int CharacterController::Move(glm::vec3 motion) {
    // An early return leaves the position, collisionFlags and isGrounded as the last completed
    // move set them.
    if (!IsActiveAndEnabled() || !std::isfinite(motion.x) || !std::isfinite(motion.y) ||
        !std::isfinite(motion.z))
        return kCollidedNone;
    const auto start = std::get<Capsule>(WorldShape());
    const float step = std::isfinite(stepOffset) ? std::max(stepOffset, 0.0f) : 0.0f;

    obstacles_.clear();
    ground_.clear();
    PhysicsSystem* physics = GetWorld().GetSystem<PhysicsSystem>();
    if (physics) {
        // Room for the motion, the step up before it and the step down after it.
        glm::vec3 reach = glm::abs(motion) + glm::vec3(step + start.radius);
        Aabb near = BoundsOf(start);
        physics->CollectSolids({near.min - reach, near.max + reach}, GetGameObject(), collisionMask,
                               obstacles_, ground_);
    }
    // The limit becomes a minimum upward normal component: 60 degrees gives cos 60 = 0.5.
    const float limit = std::isfinite(slopeLimit) ? std::clamp(slopeLimit, 0.0f, 90.0f) : 45.0f;
    SlideResult result = SlideCapsule(start, motion, obstacles_,
                                      {.stepOffset = step,
                                       .grounded = isGrounded,
                                       .minGroundNormalY = std::cos(glm::radians(limit))},
                                      ground_);

    Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + result.displacement);
    // Has to follow SetPosition, so that physics sees the new position.
    if (physics) physics->FollowMoved(GetGameObject());
    collisionFlags = result.flags;
    isGrounded = (result.flags & kCollidedBelow) != 0;
    groundNormal = result.groundNormal;
    return result.flags;
}

}  // namespace engine
