/*
 * Wakes a hidden enemy when the player enters the zone: the stealth trigger is switched off, the
 * four detection values stored here are copied onto the AI, and the zone then deactivates itself.
 */
#include "game/player/v_active_enemy_from_stealth.h"

#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void vActiveEnemyFromStealth::Reflect(engine::TypeBuilder<vActiveEnemyFromStealth>& t) {
    t.Field("stealthTrigger", &vActiveEnemyFromStealth::stealthTrigger);
    t.Field("fieldOfView", &vActiveEnemyFromStealth::fieldOfView);
    t.Field("maxDetectDistance", &vActiveEnemyFromStealth::maxDetectDistance);
    t.Field("minDetectDistance", &vActiveEnemyFromStealth::minDetectDistance);
    t.Field("distanceToLostTarget", &vActiveEnemyFromStealth::distanceToLostTarget);
    t.Field("characterAI", &vActiveEnemyFromStealth::characterAI);
}

void vActiveEnemyFromStealth::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    stealthTrigger->SetActive(false);
    kits::AIFighter& ai = *characterAI;
    // The angle is kept as a whole number here, 95 by default, and converted for the AI's field.
    ai.fieldOfView = static_cast<float>(fieldOfView);
    ai.maxDetectDistance = maxDetectDistance;
    ai.minDetectDistance = minDetectDistance;
    ai.distanceToLostTarget = distanceToLostTarget;
    // Comes last, once the AI has all its values; deactivating the zone is what keeps the change
    // from being applied on each entry.
    GetGameObject().SetActive(false);
}

}  // namespace game
