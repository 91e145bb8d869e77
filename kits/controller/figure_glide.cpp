/*
 * Keeps the poses of a body's last two fixed steps and draws the figure between them. Stepped
 * shifts the newest pose into the previous one, and Place blends the two by the time passed since
 * the last step, so the figure trails the body by up to one step.
 */
#include "kits/controller/figure_glide.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kits {

namespace {

// The remainder lies between -180 and 180, which gives the short way round: 350 becomes -10.
float WrapDegrees(float degrees) {
    return std::remainder(degrees, 360.0f);
}

}  // namespace

void FigureGlide::Stepped(glm::vec3 before, glm::vec3 after, float yaw) {
    // A start that differs from the last known end by more than 0.1 mm means the body was moved in
    // between, so the glide begins at `before` with no turn to blend.
    if (!stepped_ || glm::length(before - lastPosition_) > 1e-4f) {
        previousPosition_ = before;
        previousYaw_ = yaw;
        stepped_ = true;
    } else {
        previousPosition_ = lastPosition_;
        previousYaw_ = lastYaw_;
    }
    lastPosition_ = after;
    lastYaw_ = yaw;
}

glm::vec3 FigureGlide::Place(const engine::World& world, engine::Transform& figure,
                             glm::vec3 position, float yaw) {
    if (!stepped_ || glm::length(position - lastPosition_) > 1e-4f) {
        previousPosition_ = lastPosition_ = position;
        previousYaw_ = lastYaw_ = yaw;
        stepped_ = true;
    }
    const auto& time = world.GetTime();
    // With 0.02 s steps, 50 steps done and the clock at 1.005 s, 0.005 s have passed and the blend
    // is 0.25.
    const double sinceStep =
        time.time - static_cast<double>(world.FixedStepCount()) * time.fixedDeltaTime;
    const float blend =
        time.fixedDeltaTime > 0
            ? std::clamp(static_cast<float>(sinceStep / time.fixedDeltaTime), 0.0f, 1.0f)
            : 1.0f;
    const glm::vec3 drawn = glm::mix(previousPosition_, lastPosition_, blend);
    // From 350 to 10 degrees the wrapped difference is 20, so halfway gives 360, not a swing back
    // through 180.
    const float drawnYaw = previousYaw_ + WrapDegrees(lastYaw_ - previousYaw_) * blend;
    figure.SetPosition(drawn);
    figure.SetRotation(glm::angleAxis(glm::radians(drawnYaw), glm::vec3(0, 1, 0)));
    return drawn;
}

}  // namespace kits
