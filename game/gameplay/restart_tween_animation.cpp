/*
 * Collects the tweens once in Awake and restarts those that still exist on every OnEnable.
 */
#include "game/gameplay/restart_tween_animation.h"

#include "engine/core/object.h"

namespace game {

void RestartTweenAnimation::Reflect(engine::TypeBuilder<RestartTweenAnimation>&) {}

void RestartTweenAnimation::Awake() {
    listOfAnimations.clear();
    for (engine::Component* component :
         GetGameObject().GetComponentsInChildren<engine::Component>(true)) {
        // The search asks for the base type, and the cast keeps only the tweens.
        if (dynamic_cast<kits::TweenAnimation*>(component) != nullptr) {
            listOfAnimations.emplace_back(component);
        }
    }
}

void RestartTweenAnimation::OnEnable() {
    for (const engine::Ref<engine::Component>& held : listOfAnimations) {
        // For a destroyed component the cast yields null, so it is passed over.
        if (auto* animation = dynamic_cast<kits::TweenAnimation*>(held.Get())) animation->Restart();
    }
}

}  // namespace game
