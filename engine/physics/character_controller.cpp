#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Field("radius", &CharacterController::radius);
    t.Field("height", &CharacterController::height);
    t.Field("stepOffset", &CharacterController::stepOffset);
}

Shape CharacterController::WorldShape() const {
    const Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.GetLossyScale());
    return CapsuleAlong(transform.TransformPoint(center), {0.0f, 1.0f, 0.0f},
                        std::abs(radius) * std::max(scale.x, scale.z), std::abs(height) * scale.y);
}

int CharacterController::Move(glm::vec3 motion) {
    if (!IsActiveAndEnabled() || !std::isfinite(motion.x) || !std::isfinite(motion.y) ||
        !std::isfinite(motion.z))
        return kCollidedNone;
    const auto start = std::get<Capsule>(WorldShape());

    std::vector<Shape> obstacles;
    if (PhysicsSystem* physics = GetWorld().GetSystem<PhysicsSystem>()) {
        glm::vec3 reach = glm::abs(motion) + glm::vec3(std::max(stepOffset, 0.0f) + start.radius);
        Aabb near = BoundsOf(start);
        physics->CollectSolidShapes({near.min - reach, near.max + reach}, GetGameObject(),
                                    obstacles);
    }
    SlideResult result =
        SlideCapsule(start, motion, obstacles, {.stepOffset = stepOffset, .grounded = isGrounded});

    Transform& transform = GetTransform();
    transform.SetPosition(transform.GetPosition() + result.displacement);
    collisionFlags = result.flags;
    isGrounded = (result.flags & kCollidedBelow) != 0;
    return result.flags;
}

}  // namespace engine
