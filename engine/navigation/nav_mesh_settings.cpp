/*
 * Turns the sizes on a settings component into ones a tile can be built with. Settings() copies
 * the component's fields into the plain struct and ends with Checked, which swaps each unusable
 * value for the struct's default. A new size needs its own line in Reflect, Settings and Checked.
 */
#include "engine/navigation/nav_mesh_settings.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// Both bounds are allowed. NaN and infinity fail isfinite, so they are replaced too.
void Check(float& value, float min, float max, float fallback, const char* name,
           const std::string& owner) {
    if (std::isfinite(value) && value >= min && value <= max) return;
    LogWarning("{}: {} {} is out of range [{}, {}], using {}", owner, name, value, min, max,
               fallback);
    value = fallback;
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::Checked(const std::string& owner) const {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s = *this;
    Check(s.agentRadius, 0, 10, d.agentRadius, "agentRadius", owner);
    Check(s.agentHeight, 0.1f, 20, d.agentHeight, "agentHeight", owner);
    Check(s.agentMaxClimb, 0, 10, d.agentMaxClimb, "agentMaxClimb", owner);
    Check(s.agentMaxSlope, 0, 89, d.agentMaxSlope, "agentMaxSlope", owner);
    // Must be repaired before tileSize, whose limits are multiples of it: 0.2 allows tiles of 0.8
    // to 200 metres. The default of 32 fits every accepted cell size, from 0.05 (0.2 to 50) to 2
    // (8 to 2000).
    Check(s.cellSize, 0.05f, 2, d.cellSize, "cellSize", owner);
    Check(s.cellHeight, 0.02f, 2, d.cellHeight, "cellHeight", owner);
    // A tile needs room for the border Recast keeps around it; past a few thousand cells a side
    // a tile's vertex indices no longer fit Detour's 16 bits.
    Check(s.tileSize, 4 * s.cellSize, 1000 * s.cellSize, d.tileSize, "tileSize", owner);
    return s;
}

void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& t) {
    t.Field("agentRadius", &NavMeshSettings::agentRadius);
    t.Field("agentHeight", &NavMeshSettings::agentHeight);
    t.Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    t.Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    t.Field("cellSize", &NavMeshSettings::cellSize);
    t.Field("cellHeight", &NavMeshSettings::cellHeight);
    t.Field("tileSize", &NavMeshSettings::tileSize);
}

NavMeshBuildSettings NavMeshSettings::Settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    return s.Checked(Describe());
}

}  // namespace engine
