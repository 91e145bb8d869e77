// Turns a character's head toward an object through the animator's look-at, while switched on.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class IKHandler : public engine::Component {
  public:
    // Taken from its own object when it starts.
    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    engine::Ref<engine::Object> lookObj;

    static void Reflect(engine::TypeBuilder<IKHandler>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
