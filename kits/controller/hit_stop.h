// The short freeze of attacker and victim when a blow lands, which gives a hit its weight. It
// stops the two animators only, never the world's clock, so everyone else fights on.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Animator;
}

namespace kits {

class HitStop : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<HitStop>& t);

    // Holds the animator on this object still for `seconds` of game time (a later freeze that
    // ends later extends it); its speed comes back as it was.
    void Freeze(float seconds);
    bool IsFrozen() const { return frozen_; }

    // Freezes the animator of `animator`'s object, adding the HitStop it needs.
    static void FreezeAnimator(engine::Animator& animator, float seconds);
    // Sets an animator's pace now, or the pace it comes back to when a freeze ends.
    static void SetPace(engine::Animator& animator, float speed);
    // The animator's pace as it runs when not frozen.
    static float PaceOf(const engine::Animator& animator);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Thaw();

    bool frozen_ = false;
    float savedSpeed_ = 1;
    double until_ = 0;
};

}  // namespace kits
