#include "engine/showcase/wanderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"

namespace engine {

namespace {
// Arrival slack past the stopping distance: neighbours in a crowd nudge an agent that has
// stopped, and a wanderer that waits for an exact stop would stand there forever.
constexpr float kArrivalSlack = 0.3f;
}  // namespace

void Wanderer::Reflect(TypeBuilder<Wanderer>& t) {
    t.Field("radius", &Wanderer::radius);
    t.Field("minPause", &Wanderer::minPause);
    t.Field("maxPause", &Wanderer::maxPause);
}

void Wanderer::Start() {
    agent_ = GetComponent<NavMeshAgent>();
    animator_ = GetComponentInChildren<Animator>();
    home_ = GetTransform().GetPosition();
    if (!agent_) LogWarning("{}: no NavMeshAgent on the object; it stands still", Describe());
    // Start staggered, so a crowd does not set off in step.
    pauseLeft_ = GetWorld().GetRandom().Range(0.0f, std::max(maxPause, 0.0f));
}

void Wanderer::Update() {
    if (!agent_) return;
    if (animator_) animator_->SetFloat("speed", glm::length(agent_->GetVelocity()));
    if (walking_) {
        if (!Arrived()) return;
        walking_ = false;
        pauseLeft_ = GetWorld().GetRandom().Range(std::min(minPause, maxPause),
                                                  std::max(minPause, maxPause));
    }
    pauseLeft_ -= GetWorld().GetTime().deltaTime;
    if (pauseLeft_ <= 0) PickDestination();
}

bool Wanderer::Arrived() const {
    return !agent_->pathPending &&
           agent_->remainingDistance <= agent_->stoppingDistance + kArrivalSlack;
}

void Wanderer::PickDestination() {
    auto* navigation = GetWorld().GetSystem<NavigationSystem>();
    NavMesh* mesh = navigation ? navigation->GetNavMesh() : nullptr;
    glm::vec3 point;
    if (!mesh || !mesh->RandomPointAround(GetWorld().GetRandom(), home_, radius, &point)) {
        // No mesh yet (or nothing walkable near home): try again after a while.
        pauseLeft_ = std::max(maxPause, 0.5f);
        return;
    }
    agent_->SetDestination(point);
    walking_ = true;
}

}  // namespace engine
