// A defence between a blow and what it strikes: a raised shield or weapon takes part of a hit
// before it reaches the character's health. Swings and arrows deliver through DeliverGuardedHit,
// so every attack meets the same block rules.
#pragma once

#include "kits/controller/hit_receiver.h"

namespace kits {

enum class GuardResult { None = 0, Weapon = 1, Shield = 2 };

class HitGuard {
  public:
    virtual ~HitGuard() = default;
    // May lower the hit's damage and knockback; says what, if anything, caught it.
    virtual GuardResult GuardHit(HitInfo& hit) = 0;
};

struct GuardedHit {
    GuardResult guard = GuardResult::None;
    // How many receivers took the hit (0: nothing there reacts to hits).
    int received = 0;
    HitInfo delivered;
};

// Lets the first enabled HitGuard on the struck collider's object or its parents shape the hit,
// then delivers it like DeliverHit.
GuardedHit DeliverGuardedHit(engine::Collider& struck, const HitInfo& hit);

}  // namespace kits
