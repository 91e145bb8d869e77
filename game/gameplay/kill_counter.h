// A number label, such as a kill count on the HUD.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class KillCounter : public engine::Component {
  public:
    engine::Ref<engine::Text> countText;

    static void Reflect(engine::TypeBuilder<KillCounter>& t);

    // Shows `value` in decimal.
    void SetCounter(int value);
};

}  // namespace game
