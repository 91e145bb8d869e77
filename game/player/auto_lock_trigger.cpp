/*
 * Switches the player's automatic lock-on as he enters and leaves a trigger zone. Entering turns
 * it on at once; leaving stores his targeting component in leaving_ and schedules delayAutoLock,
 * which a return in the meantime cancels. isUsed is tested on entering and leaving, not when a
 * scheduled release comes due.
 */
#include "game/player/auto_lock_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void AutoLockTrigger::Reflect(engine::TypeBuilder<AutoLockTrigger>& t) {
    t.Field("isUsed", &AutoLockTrigger::isUsed);
    t.Field("releaseDelay", &AutoLockTrigger::releaseDelay);
    t.Method("delayAutoLock", &AutoLockTrigger::delayAutoLock);
}

// The targeting component may sit above or below the collider that touched, so parents are
// searched first, then children.
kits::LockOnTargeting* AutoLockTrigger::PlayerLockOn(engine::Collider& other) {
    if (!IsPlayer(other)) return nullptr;
    if (auto* lockOn = other.GetComponentInParent<kits::LockOnTargeting>()) return lockOn;
    return other.GetComponentInChildren<kits::LockOnTargeting>();
}

void AutoLockTrigger::OnTriggerEnter(engine::Collider& other) {
    if (isUsed) return;
    kits::LockOnTargeting* lockOn = PlayerLockOn(other);
    if (lockOn == nullptr) return;
    // Back in before the release came due: the player never really left, so the lock stays.
    CancelInvoke("delayAutoLock");
    leaving_ = nullptr;
    lockOn->AutoLockTrigger();
}

void AutoLockTrigger::OnTriggerExit(engine::Collider& other) {
    if (isUsed) return;
    kits::LockOnTargeting* lockOn = PlayerLockOn(other);
    if (lockOn == nullptr) return;
    leaving_ = lockOn;
    Invoke([this] { delayAutoLock(); }, releaseDelay, "delayAutoLock");
}

void AutoLockTrigger::delayAutoLock() {
    // The player may be gone by the time the delay ends.
    if (kits::LockOnTargeting* lockOn = leaving_.Get()) lockOn->AutoLockTriggerOff();
    leaving_ = nullptr;
}

}  // namespace game
