// The agent and voxel sizes a scene's navigation mesh is built for. A NavMeshSettings component
// anywhere in the scene overrides the defaults, which suit people.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;    // metres kept clear of walls
    float agentHeight = 1.8f;    // headroom needed
    float agentMaxClimb = 0.4f;  // highest step walked up
    float agentMaxSlope = 45;    // degrees
    float cellSize = 0.2f;       // horizontal voxel edge
    float cellHeight = 0.1f;     // vertical voxel edge
    float tileSize = 32;         // metres per tile side

    // Odd values (zero, negative, out of range) replaced by workable ones, each with a warning
    // naming `owner`.
    NavMeshBuildSettings Checked(const std::string& owner) const;
};

class NavMeshSettings : public Component {
  public:
    float agentRadius = NavMeshBuildSettings{}.agentRadius;
    float agentHeight = NavMeshBuildSettings{}.agentHeight;
    float agentMaxClimb = NavMeshBuildSettings{}.agentMaxClimb;
    float agentMaxSlope = NavMeshBuildSettings{}.agentMaxSlope;
    float cellSize = NavMeshBuildSettings{}.cellSize;
    float cellHeight = NavMeshBuildSettings{}.cellHeight;
    float tileSize = NavMeshBuildSettings{}.tileSize;

    static void Reflect(TypeBuilder<NavMeshSettings>& t);
    NavMeshBuildSettings Settings() const;
};

}  // namespace engine
