// Turns a figure's neck and head toward a world point after the clips have posed them, within
// the limits a neck allows, blended with the animated pose by a weight.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct BoundJoint;

// Yaw (left / right) and pitch (up / down) limits of the whole turn, in degrees, measured in the
// frame of the neck's parent (the chest). A target behind stops at the yaw limit.
inline constexpr float kLookAtMaxYaw = 75;
inline constexpr float kLookAtMaxPitch = 45;
// Share of the turn the neck takes; the head takes the rest.
inline constexpr float kLookAtNeckShare = 0.4f;

// Either joint may be null (then the other takes the whole turn); weight 0 leaves the pose.
void ApplyLookAt(const BoundJoint* neck, const BoundJoint* head, glm::vec3 worldTarget,
                 float weight);

}  // namespace engine
