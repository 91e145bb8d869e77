/*
 * Ends a wave game as won when a collider with a HitBody enters, setting two shared flags and then
 * calling the HUD.
 */
#include "game/gameplay/enemy_last_point.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/constants.h"
#include "game/gameplay/hit_body.h"
#include "game/gameplay/hud_menu_manager.h"

namespace game {

void EnemyLastPoint::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().GetComponent<HitBody>() == nullptr) return;
    // Both flags are set before GameOver is called, and they stay set even when there is no HUD to
    // tell.
    Constants::isDefendBaseMode = true;
    Constants::isPlayerWin = true;
    if (HudMenuManager* hud = HudMenuManager::instance.Get()) {
        hud->GameOver(1.0f);
    } else {
        engine::LogWarning("{}: the base was reached but the scene has no HudMenuManager",
                           Describe());
    }
}

}  // namespace game
