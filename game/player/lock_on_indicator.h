// The marker over a lockable enemy: the lock-on shows it while it holds this enemy, and hiding it
// also puts away the enemy's auto-lock zone and switches lock-on off, so a dead enemy leaves no
// lock or zone behind.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/lock_on_listener.h"
#include "kits/controller/lock_on_targeting.h"

namespace game {

class LockOnIndicator : public engine::Component, public kits::LockOnListener {
  public:
    engine::Ref<engine::Object> indicator;
    // The enemy's auto-lock zone, when it has one.
    engine::Ref<engine::Object> autolockTrigger;

    static void Reflect(engine::TypeBuilder<LockOnIndicator>& t);

    void ShowIndicator();
    void HideIndicator();
    // Scene events (the enemy's death) hide the marker after `time` seconds of game time.
    void HideIndicator(float time);

    void OnLockedOn() override;
    void OnLockReleased() override;
    // Another target took the lock: only this marker goes, the lock itself stays on.
    void OnLockSwitchedAway() override;

  private:
    engine::Ref<kits::LockOnTargeting> lockOn_;
};

}  // namespace game
