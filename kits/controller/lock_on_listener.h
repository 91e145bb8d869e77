// What a lockable target hears from the lock-on: components on the target (or below it) that
// implement this show and hide their marker. The game's lock-on indicator is one.
#pragma once

namespace kits {

class LockOnListener {
  public:
    virtual ~LockOnListener() = default;
    // The lock-on has just picked this target.
    virtual void OnLockedOn() = 0;
    // Lock-on is switched off while on this target. A listener may switch lock-on off again from
    // here; that second switch-off does nothing.
    virtual void OnLockReleased() = 0;
    // The lock moved on to another target and stays on: only this target's marker goes.
    virtual void OnLockSwitchedAway() = 0;
};

}  // namespace kits
