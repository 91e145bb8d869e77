/*
 * Pauses one animator by setting its speed to 0 and puts the speed back when the time is up.
 * Freeze starts or extends the pause, and Update or OnDisable ends it through Thaw. While frozen,
 * the true pace lives in savedSpeed_, so other code should change and read it through SetPace and
 * PaceOf.
 */
#include "kits/controller/hit_stop.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kits {

void HitStop::Reflect(engine::TypeBuilder<HitStop>&) {}

void HitStop::Freeze(float seconds) {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr || seconds <= 0) return;
    double now = GetWorld().GetTime().time;
    if (!frozen_) {
        // Saved on the first freeze only; a second save would store the 0.
        savedSpeed_ = animator->speed;
        animator->speed = 0;
        frozen_ = true;
        until_ = now + seconds;
    } else {
        // A freeze until 10.10 stays so when another asks for 10.07.
        until_ = std::max(until_, now + seconds);
    }
}

void HitStop::FreezeAnimator(engine::Animator& animator, float seconds) {
    engine::Object& object = animator.GetGameObject();
    HitStop* stop = object.GetComponent<HitStop>();
    if (stop == nullptr) stop = &object.AddComponent<HitStop>();
    stop->Freeze(seconds);
}

void HitStop::SetPace(engine::Animator& animator, float speed) {
    HitStop* stop = animator.GetGameObject().GetComponent<HitStop>();
    if (stop != nullptr && stop->frozen_) {
        stop->savedSpeed_ = speed;
    } else {
        animator.speed = speed;
    }
}

float HitStop::PaceOf(const engine::Animator& animator) {
    const HitStop* stop = animator.GetGameObject().GetComponent<HitStop>();
    return stop != nullptr && stop->frozen_ ? stop->savedSpeed_ : animator.speed;
}

void HitStop::Update() {
    // The small tolerance keeps clock rounding from costing an extra frame.
    if (frozen_ && GetWorld().GetTime().time >= until_ - 1e-6) Thaw();
}

void HitStop::OnDisable() {
    Thaw();
}

void HitStop::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    if (engine::Animator* animator = GetComponent<engine::Animator>())
        animator->speed = savedSpeed_;
}

}  // namespace kits
