// Walks a navigation agent from one random reachable point to the next around where it started,
// with a pause at each, and tells the figure's animator how fast it goes, so a showcase scene
// fills with people crossing it on their own. Needs a NavMeshAgent on its object; the Animator
// may sit on a child (a figure prefab instance).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class Animator;
class NavMeshAgent;

class Wanderer : public Component {
  public:
    float radius = 20;      // metres around the starting point
    float minPause = 0.5f;  // seconds at each point, drawn between the two
    float maxPause = 3;

    static void Reflect(TypeBuilder<Wanderer>& t);

    void Start() override;
    void Update() override;

    const glm::vec3& Home() const { return home_; }

  private:
    bool Arrived() const;
    void PickDestination();

    NavMeshAgent* agent_ = nullptr;
    Animator* animator_ = nullptr;
    glm::vec3 home_{0};
    float pauseLeft_ = 0;
    bool walking_ = false;
};

}  // namespace engine
