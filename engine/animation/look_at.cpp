/*
 * Works out one yaw and pitch toward the target in the frame of the first joint's parent, splits
 * them between neck and head, and blends each joint from its animated rotation to that look.
 */
#include "engine/animation/look_at.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/joint_bindings.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

void ApplyLookAt(const BoundJoint* neck, const BoundJoint* head, glm::vec3 worldTarget,
                 float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (neck && !neck->transform) neck = nullptr;
    if (head && !head->transform) head = nullptr;
    if (weight <= 0 || (!neck && !head)) return;
    Transform& base = neck ? *neck->transform : *head->transform;
    const Transform* parent = base.Parent();
    const glm::quat parentRotation = parent ? parent->GetRotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 eye = (head ? *head->transform : base).GetPosition();
    const glm::vec3 dir = glm::inverse(parentRotation) * (worldTarget - eye);
    const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // The target sits on the eye point, so there is no direction to take angles from.
    if (flat + std::abs(dir.y) < 1e-4f) return;
    // +Z is the figure's forward; a positive X angle pitches the nose down.
    const float yaw =
        std::clamp(glm::degrees(std::atan2(dir.x, dir.z)), -kLookAtMaxYaw, kLookAtMaxYaw);
    const float pitch =
        std::clamp(glm::degrees(std::atan2(-dir.y, flat)), -kLookAtMaxPitch, kLookAtMaxPitch);
    // With both joints and a yaw of 50 degrees, the neck turns 20 and the head 30.
    const float neckShare = neck && head ? kLookAtNeckShare : (neck ? 1.0f : 0.0f);
    auto turn = [&](const BoundJoint& joint, float share) {
        // Built on the rest rotation, so at weight 1 the clip's own rotation of the joint is fully
        // replaced.
        const glm::quat look =
            joint.restRotation * Transform::EulerToQuat({pitch * share, yaw * share, 0});
        joint.transform->localRotation = glm::slerp(joint.transform->localRotation, look, weight);
    };
    if (neck) turn(*neck, neckShare);
    if (head) turn(*head, 1 - neckShare);
}

}  // namespace engine
