#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/world.h"

namespace engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("isStopped", &NavMeshAgent::isStopped);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Field("remainingDistance", &NavMeshAgent::remainingDistance);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
}

float NavMeshAgent::GroundDistance() const {
    glm::vec3 to = destination_ - GetTransform().GetPosition();
    to.y = 0;
    return glm::length(to);
}

void NavMeshAgent::SetDestination(glm::vec3 destination) {
    destination_ = destination;
    hasPath_ = true;
    remainingDistance = GroundDistance();
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    remainingDistance = 0;
    velocity_ = {0, 0, 0};
}

void NavMeshAgent::Warp(glm::vec3 position) {
    GetTransform().SetPosition(position);
    ResetPath();
}

void NavMeshAgent::Update() {
    velocity_ = {0, 0, 0};
    if (!hasPath_) return;
    Transform& transform = GetTransform();
    const glm::vec3 position = transform.GetPosition();
    glm::vec3 to = destination_ - position;
    to.y = 0;
    const float distance = glm::length(to);
    remainingDistance = distance;
    if (isStopped || distance <= stoppingDistance) return;

    const float dt = GetWorld().GetTime().deltaTime;
    // Never past the stopping circle, so arrival is exact whatever the frame length.
    const float step = std::min(std::max(speed, 0.0f) * dt, distance - stoppingDistance);
    if (step <= 0) return;
    const glm::vec3 direction = to / distance;
    transform.SetPosition(position + direction * step);
    if (updateRotation) transform.LookAt(position + direction * (step + 1));
    velocity_ = dt > 0 ? direction * (step / dt) : glm::vec3(0);
    remainingDistance = distance - step;
}

}  // namespace engine
