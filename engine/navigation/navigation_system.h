// Owns a world's navigation mesh and the crowd that steers its agents. Each scene load builds a
// new mesh from the scene's static geometry (see NavGeometry) while the scene loads, and puts it
// in use as the scene activates; BuildNow does the same at once for scenes made in code. At the
// start of every frame the crowd moves every agent on the mesh.
//
// Queries for other code go through GetNavMesh() (see NavMesh); random points use the world's
// seeded generator: `mesh->RandomPoint(world.GetRandom(), &point)`.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class NavCrowd;
class NavMesh;
class NavMeshAgent;

class NavigationSystem : public System {
  public:
    // Path requests handed to the crowd per frame: the crowd's path search has a fixed budget
    // per update, so a crowd asking at once is served over a few frames.
    static constexpr int kRequestsPerFrame = 32;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Builds a mesh from the world's active objects now, on `workers` threads (0: one per
    // hardware thread), and puts it in use. Installs the navigation module when needed.
    static NavigationSystem& BuildNow(World& world, int workers = 0);

    // The mesh in use; null before the first build. An empty mesh (nothing to walk on) finds
    // nothing, and agents then walk in straight lines.
    NavMesh* GetNavMesh() const { return mesh_.get(); }
    // Puts a mesh in use; every agent places itself onto it at the next frame.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);

    void BeginFrame(World& world) override;

  private:
    friend class NavMeshAgent;

    bool Steering() const;
    bool Steers(const NavMeshAgent& agent) const;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void QueueRequest(NavMeshAgent& agent);
    void CancelRequest(NavMeshAgent& agent);
    // Puts the agent into the crowd at the nearest point of the mesh to its object.
    void Place(NavMeshAgent& agent);
    void Prepare(NavMeshAgent& agent);
    void SubmitRequests();
    // One warning per agent and destination: `said` is the agent's flag for this kind.
    void WarnOnce(NavMeshAgent& agent, bool& said, const std::string& what);
    void Follow(NavMeshAgent& agent, float dt);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;  // while the mesh has polygons
    std::vector<NavMeshAgent*> agents_;
    std::deque<NavMeshAgent*> requests_;
};

// Adds the navigation system to the world (with the scene module it builds its meshes
// alongside) and has every scene load build a mesh. Idempotent.
void InstallNavigationModule(World& world);

}  // namespace engine
