/*
 * Two actions reachable by name: one deactivates the whole object, the other disables only its
 * Animator component and leaves the object active, logging an error when there is no Animator to
 * disable.
 */
#include "game/gameplay/hide_gameobject.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

void HideGameobject::Reflect(engine::TypeBuilder<HideGameobject>& t) {
    t.Method("HideThis", &HideGameobject::HideThis);
    t.Method("HideAnimator", &HideGameobject::HideAnimator);
}

void HideGameobject::HideThis() {
    GetGameObject().SetActive(false);
}

void HideGameobject::HideAnimator() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(false);
    } else {
        engine::LogError("{}: no Animator on this object to stop", Describe());
    }
}

}  // namespace game
