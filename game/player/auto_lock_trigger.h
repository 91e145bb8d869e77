// A zone beside an enemy: the player walking in switches his lock-on to automatic, and walking
// out lets go of it a moment later, so brushing the zone's edge does not flicker the lock.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/lock_on_targeting.h"

namespace game {

class AutoLockTrigger : public engine::Component {
  public:
    // Set in the scene: while true the zone does nothing.
    bool isUsed = false;
    // Game seconds between the player leaving and the lock letting go.
    float releaseDelay = 0.5f;

    static void Reflect(engine::TypeBuilder<AutoLockTrigger>& t);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The delayed release of the player who left.
    void delayAutoLock();

  private:
    static kits::LockOnTargeting* PlayerLockOn(engine::Collider& other);

    engine::Ref<kits::LockOnTargeting> leaving_;
};

}  // namespace game
