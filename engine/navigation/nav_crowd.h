// DetourCrowd over one navigation mesh: the agents it steers along their corridors, with local
// avoidance between them. Its capacity doubles whenever it is full (the crowd is rebuilt and
// every agent keeps its slot, place and move request).
#pragma once

#include <glm/vec3.hpp>

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMesh;

class NavCrowd {
  public:
    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // `position` must be on the mesh (snapped). Returns the agent's slot.
    int Add(glm::vec3 position, const dtCrowdAgentParams& params);
    void Remove(int slot);
    void SetParams(int slot, const dtCrowdAgentParams& params);
    void RequestTarget(int slot, unsigned int polygon, glm::vec3 position);
    // Brakes to a halt (at the agent's acceleration) and forgets the target.
    void Stop(int slot);
    void Update(float dt);

    const dtCrowdAgent& Agent(int slot) const;
    dtCrowdAgent& EditableAgent(int slot);
    int Capacity() const { return capacity_; }

    static dtCrowdAgentParams DefaultParams();

  private:
    void Rebuild(int capacity, float maxRadius);

    NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    float maxRadius_ = 0;
    int count_ = 0;
};

}  // namespace engine
