#include "game/player/lock_on_indicator.h"

#include "engine/core/world.h"

namespace game {

void LockOnIndicator::Reflect(engine::TypeBuilder<LockOnIndicator>& t) {
    t.Field("indicator", &LockOnIndicator::indicator);
    t.Field("autolockTrigger", &LockOnIndicator::autolockTrigger);
    t.Method("ShowIndicator", &LockOnIndicator::ShowIndicator);
    // Scene lists pass the delay; 0 hides at once.
    t.Method("HideIndicator",
             static_cast<void (LockOnIndicator::*)(float)>(&LockOnIndicator::HideIndicator));
}

void LockOnIndicator::ShowIndicator() {
    indicator->SetActive(true);
}

void LockOnIndicator::HideIndicator() {
    indicator->SetActive(false);
    // Not every lockable enemy has a zone: the templates carry the marker, levels add zones.
    if (engine::Object* zone = autolockTrigger.Get()) zone->SetActive(false);
    if (lockOn_.Get() == nullptr) lockOn_ = GetWorld().FindObjectOfType<kits::LockOnTargeting>();
    // Already off when the lock-on itself is letting go of this target: that call is a no-op.
    lockOn_->AutoLockTriggerOff();
}

void LockOnIndicator::HideIndicator(float time) {
    if (time <= 0) {
        HideIndicator();
        return;
    }
    Invoke([this] { HideIndicator(); }, time, "HideIndicator");
}

void LockOnIndicator::OnLockedOn() {
    ShowIndicator();
}

void LockOnIndicator::OnLockReleased() {
    HideIndicator();
}

void LockOnIndicator::OnLockSwitchedAway() {
    indicator->SetActive(false);
}

}  // namespace game
