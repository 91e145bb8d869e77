/*
 * Reacts to the player entering the trigger: it switches the two object lists, then, for a
 * checkpoint, retires the flag and tests whether the level is won.
 */
#include "game/gameplay/level_flag.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/level_outcome.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void LevelFlag::Reflect(engine::TypeBuilder<LevelFlag>& t) {
    t.Field("enableNextObj", &LevelFlag::enableNextObj);
    t.Field("disableNextObj", &LevelFlag::disableNextObj);
    t.Field("checkPoints", &LevelFlag::checkPoints);
}

void LevelFlag::Start() {
    for (engine::MeshRenderer* mesh : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        mesh->SetEnabled(false);
    }
}

void LevelFlag::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // The lists run before the count below, so the search sees the scene as this flag has left it,
    // with the next part switched on.
    SetAllActive(*this, enableNextObj, true, "enableNextObj");
    SetAllActive(*this, disableNextObj, false, "disableNextObj");
    if (!checkPoints) return;
    // The flag gives up its tag and is switched off before the search, otherwise it could count
    // itself as a flag still to be taken.
    GetGameObject().SetTag("Untagged");
    GetGameObject().SetActive(false);
    if (!GetWorld().FindGameObjectsWithTag("Flag").empty() || !NoEnemyLeft()) return;
    EndStoryLevel(*this, true, 3);
}

bool LevelFlag::NoEnemyLeft() const {
    EnemyManager* enemies = EnemyManager::instance.Get();
    if (!enemies) {
        // A level with no register has registered no enemies.
        engine::LogWarning("{}: no EnemyManager in the scene; counting no enemies", Describe());
        return true;
    }
    return enemies->currentEnemies.empty();
}

}  // namespace game
