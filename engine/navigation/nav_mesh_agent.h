// Walks its object toward a destination. On a navigation mesh DetourCrowd steers it: it follows
// the mesh surface, goes around walls and other agents, speeds up at `acceleration`, turns at
// `angularSpeed` and stops at `stoppingDistance`; a destination it cannot reach takes it to the
// nearest point it can. Without a mesh (or on an empty one) the path is a straight line over the
// ground: the object keeps its height, ignores the destination's, faces the way it walks at
// once and stops exactly at `stoppingDistance`.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;        // metres per scaled second
    float angularSpeed = 120;  // degrees per second (on a mesh)
    float acceleration = 8;    // metres per second squared (on a mesh)
    float stoppingDistance = 0;
    float radius = 0.4f;  // kept from walls (by the mesh) and from other agents
    float height = 1.8f;
    bool isStopped = false;  // holds the agent in place and keeps its destination
    bool updateRotation = true;
    // Distance left along the path to the destination, or to the nearest reachable point (0
    // without a destination); refreshed when the destination is set and after each step.
    float remainingDistance = 0;
    // A path is being searched for; the agent has not set off yet.
    bool pathPending = false;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    void SetDestination(glm::vec3 destination);
    glm::vec3 GetDestination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    // Forgets the destination; the agent stands still.
    void ResetPath();
    // Puts the object at `position` at once (onto the mesh, when there is one) and forgets the
    // destination.
    void Warp(glm::vec3 position);
    // Velocity of the last step.
    glm::vec3 GetVelocity() const { return velocity_; }

    void Update() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationSystem;

    float GroundDistance() const;
    void WalkStraight();

    glm::vec3 destination_{0, 0, 0};
    glm::vec3 velocity_{0, 0, 0};
    bool hasPath_ = false;

    // Kept by the navigation system while the agent is on its mesh.
    NavigationSystem* system_ = nullptr;
    int index_ = -1;                // in the system's agent list
    int slot_ = -1;                 // in the crowd; -1 while not on the mesh
    bool placementFailed_ = false;  // off the mesh; waits for a Warp
    bool requestQueued_ = false;
    bool stopSent_ = false;
    bool arrived_ = false;
    bool unreachableLogged_ = false;
    bool offMeshDestinationLogged_ = false;
    glm::vec3 loggedDestination_{0};
    unsigned int requestedPolygon_ = 0;  // where the crowd was sent: the destination, snapped,
    glm::vec3 requestedTarget_{0};       // or the nearest reachable point
    glm::vec3 lastPosition_{0};          // where the system last put the object
    float sentSpeed_ = -1, sentAcceleration_ = -1, sentRadius_ = -1, sentHeight_ = -1;
};

}  // namespace engine
