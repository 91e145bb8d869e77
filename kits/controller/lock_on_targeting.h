// Lock-on targeting: picks the nearest living foe in front of the fighter within range, keeps the
// body turned toward it, switches to the next on request, and lets go when the target dies or
// gets away. The game drives it through AutoLockTrigger / AutoLockTriggerOff (and LockOn /
// Release); targets learn of it through LockOnListener.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/team.h"

namespace engine {
class Object;
}

namespace kits {

class Health;

class LockOnTargeting : public engine::Component, public IntentReader {
  public:
    // Metres within which a target is picked, and beyond which a held target is let go.
    float range = 15;
    float releaseRange = 18;
    // Full width of the cone in front of the fighter in which targets are picked, degrees.
    float viewAngle = 150;
    // Layers of the bodies that can be targeted, and of what blocks the view of them.
    int targetMask = engine::LayerBit(engine::Layers::Player) |
                     engine::LayerBit(engine::Layers::Enemy) |
                     engine::LayerBit(engine::Layers::Companion);
    int obstacleMask = engine::LayerBit(engine::Layers::Environment);
    // Heights above a body's origin that sight lines run between (eyes, chest).
    float eyeHeight = 1.6f;
    float aimHeight = 1.2f;

    // The marks the game's operations set: lock-on was asked for automatically, and it is
    // currently locking on (while set, a lost target is replaced by the next that comes in view).
    bool isAutoLock = false;
    bool isLockingOn = false;

    static void Reflect(engine::TypeBuilder<LockOnTargeting>& t);

    // The game's operations.
    void AutoLockTrigger();
    void AutoLockTriggerOff();
    // Locks onto `target` (an object carrying a foe's Health, or below one); nothing if it is no
    // living foe.
    void LockOn(engine::Object* target);
    // Switches lock-on off; nothing when it is off already.
    void Release();
    // The intent's press: off when locked, else on to the nearest.
    void ToggleLockOn();
    // The next target, by distance after the current one.
    void SwitchTarget();

    bool IsLocked() const { return CurrentTarget() != nullptr; }
    Health* CurrentTarget() const { return target_.Get(); }
    // Living foes that can be picked now, nearest first.
    std::vector<Health*> Candidates() const;

    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

  private:
    Team OwnTeam() const;
    bool IsFoe(const Health& health) const;
    void SwitchOn();
    void Lock(Health& target);
    template <class Call>
    void Tell(Health& target, Call call);

    bool targeting_ = false;
    engine::Ref<Health> target_;
};

}  // namespace kits
