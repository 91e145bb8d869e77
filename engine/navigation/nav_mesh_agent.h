// Walks its object toward a destination at a steady speed. There is no navigation mesh: the
// path is a straight line over the ground, so the object keeps its height and the destination's
// height is ignored. It stops at `stoppingDistance` from the destination and turns to face the
// way it walks.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;  // metres per scaled second
    float stoppingDistance = 0;
    bool isStopped = false;  // holds the agent in place and keeps its destination
    bool updateRotation = true;
    // Ground distance left to the destination (0 without one); refreshed when the destination is
    // set, on Warp and after each step.
    float remainingDistance = 0;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    void SetDestination(glm::vec3 destination);
    glm::vec3 GetDestination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    // Forgets the destination; the agent stands still.
    void ResetPath();
    // Puts the object at `position` at once and forgets the destination.
    void Warp(glm::vec3 position);
    // Ground velocity of the last step.
    glm::vec3 GetVelocity() const { return velocity_; }

    void Update() override;

  private:
    float GroundDistance() const;

    glm::vec3 destination_{0, 0, 0};
    glm::vec3 velocity_{0, 0, 0};
    bool hasPath_ = false;
};

}  // namespace engine
