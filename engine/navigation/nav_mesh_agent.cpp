/*
 * Keeps an agent's destination and moves the object toward it in one of two ways. While the
 * navigation system steers the agent, a new destination is queued there and Update does nothing;
 * otherwise Update walks a straight line over the ground. Both ways share the destination, the
 * path flag and the remaining distance.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("isStopped", &NavMeshAgent::isStopped);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Field("remainingDistance", &NavMeshAgent::remainingDistance);
    t.Field("pathPending", &NavMeshAgent::pathPending);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    if (auto* system = GetWorld().GetSystem<NavigationSystem>()) system->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// Straight distance with height left out: an offset of (3, 7, 4) gives 5. On a mesh the walk
// around obstacles can be longer.
float NavMeshAgent::GroundDistance() const {
    glm::vec3 to = destination_ - GetTransform().GetPosition();
    to.y = 0;
    return glm::length(to);
}

void NavMeshAgent::SetDestination(glm::vec3 destination) {
    // Setting the same point again, for example every frame, keeps the flags as they are, so its
    // messages are not repeated.
    if (destination != loggedDestination_) {
        unreachableLogged_ = false;
        offMeshDestinationLogged_ = false;
    }
    destination_ = destination;
    hasPath_ = true;
    arrived_ = false;
    remainingDistance = GroundDistance();
    if (system_ && system_->Steers(*this)) system_->QueueRequest(*this);
}

void NavMeshAgent::ResetPath() {
    // destination_ keeps its old value, so hasPath_ is what tells whether it still counts.
    hasPath_ = false;
    remainingDistance = 0;
    pathPending = false;
    velocity_ = {0, 0, 0};
    if (system_) system_->CancelRequest(*this);
}

void NavMeshAgent::Warp(glm::vec3 position) {
    // The transform moves first because Place receives only the agent, not the new position.
    GetTransform().SetPosition(position);
    ResetPath();
    if (system_) system_->Place(*this);
}

void NavMeshAgent::Update() {
    if (system_ && system_->Steers(*this)) return;  // the crowd moves it, at the frame's start
    WalkStraight();
}

void NavMeshAgent::WalkStraight() {
    // Cleared up front so that each early return below leaves a standing agent with zero velocity.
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
    // Looks at a point one metre past the new position, so the target never coincides with the
    // object however short the step.
    if (updateRotation) transform.LookAt(position + direction * (step + 1));
    // Uses the step really taken, so a last step cut short by the stopping circle reports a lower
    // speed.
    velocity_ = dt > 0 ? direction * (step / dt) : glm::vec3(0);
    remainingDistance = distance - step;
}

}  // namespace engine
