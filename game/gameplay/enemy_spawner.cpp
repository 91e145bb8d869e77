/*
 * Draws one of the spawner's waypoint paths at random, switches it on and starts the enemy's mover
 * along it, giving up early when a piece is absent.
 */
#include "game/gameplay/enemy_spawner.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kits/waypoints/waypoint_mover.h"

namespace game {

void EnemySpawner::Reflect(engine::TypeBuilder<EnemySpawner>& t) {
    t.Field("pathManagers", &EnemySpawner::pathManagers);
    t.Field("randValue", &EnemySpawner::randValue);
    t.Method("DecidePath", &EnemySpawner::DecidePath);
}

void EnemySpawner::DecidePath(engine::Object* enemy) {
    if (pathManagers.empty()) {
        engine::LogWarning("{}: no pathManagers; the enemy stays where it was made", Describe());
        return;
    }
    // Stored before the null check below, so the warning can name the empty slot.
    randValue = GetWorld().GetRandom().Range(0, static_cast<int>(pathManagers.size()));
    kits::WaypointPath* path = engine::At(pathManagers, randValue).Get();
    if (path == nullptr) {
        engine::LogWarning("{}: path {} is missing; the enemy stays where it was made", Describe(),
                           randValue);
        return;
    }
    // This comes before the enemy check, so a call with a null enemy still switches a path on.
    path->GetGameObject().SetActive(true);
    if (enemy == nullptr) return;
    kits::WaypointMover* mover = enemy->GetComponentInChildren<kits::WaypointMover>(true);
    if (mover == nullptr) {
        engine::LogWarning("{}: {} has no WaypointMover to walk its path", Describe(),
                           enemy->GetName());
        return;
    }
    // Set before StartMove, so the walk begins with this path already in place.
    mover->pathContainer = path;
    mover->StartMove();
}

}  // namespace game
