// A guarded area: the player walking out of its volume loses the level, whatever else was
// going on, and the end screen opens a second later.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class DontTouchThisObject : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<DontTouchThisObject>& t);

    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
