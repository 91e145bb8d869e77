// Replays every tween of its object and its children from the beginning each time the object is
// shown, so a panel animates in on every opening, not just the first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/tween/tween_animation.h"

namespace game {

class RestartTweenAnimation : public engine::Component {
  public:
    // The components that are tweens, collected when the object is created; held weakly, since
    // a child may be destroyed in between.
    std::vector<engine::Ref<engine::Component>> listOfAnimations;

    static void Reflect(engine::TypeBuilder<RestartTweenAnimation>& t);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
