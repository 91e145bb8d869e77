/*
 * Filters incoming blows by source and team, then passes the zone code to the DamageManager.
 * ReceiveHit does the filtering and ends in OnHit, which is also exposed by name and applies no
 * filter of its own.
 */
#include "game/gameplay/hit_body.h"

#include "engine/core/log.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/damage_manager.h"

namespace game {

void HitBody::Reflect(engine::TypeBuilder<HitBody>& t) {
    t.Field("DamageMult", &HitBody::DamageMult);
    t.Field("damageManage", &HitBody::damageManage);
    t.Field("suffix", &HitBody::suffix);
    t.Method("OnHit", &HitBody::OnHit);
}

void HitBody::Start() {
    FindDamageManager();
}

void HitBody::FindDamageManager() {
    // A link already set is kept, so the parent search repeats only while the link is empty.
    if (!damageManage) damageManage = GetComponentInParent<DamageManager>();
}

void HitBody::OnHit() {
    // A zone struck in the frame it was made has not started yet.
    FindDamageManager();
    DamageManager* damage = damageManage.Get();
    if (damage == nullptr) {
        if (!missingLogged_) {
            engine::LogWarning("{}: hit zone without a DamageManager on it or its parents",
                               Describe());
            missingLogged_ = true;
        }
        return;
    }
    damage->ApplyDamage(suffix);
}

void HitBody::ReceiveHit(const kits::HitInfo& hit) {
    // Arrows are settled here by mode alone and return, so the attacker's team is checked only for
    // other sources.
    if (hit.source == kits::HitSource::Arrow) {
        const int mode = PlayerPrefsManager::GetMode();
        if (mode != 4 && mode != 5) return;
        engine::LogInfo("OnHit: PlayerPrefsManager.GetMode() == {}", mode);
        OnHit();
        return;
    }
    if (hit.attackerTeam == kits::Team::Player) OnHit();
}

}  // namespace game
