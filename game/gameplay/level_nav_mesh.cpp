#include "game/gameplay/level_nav_mesh.h"

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"

namespace game {

void LevelNavMesh::Reflect(engine::TypeBuilder<LevelNavMesh>&) {}

void LevelNavMesh::OnEnable() {
    // The whole level is active in the hierarchy by now, terrain and walls included.
    engine::NavigationSystem::BuildNow(GetWorld());
}

}  // namespace game
