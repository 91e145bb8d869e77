// A HUD popup that closes itself from its own close button (stores and the message popup).
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class HudPopup : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<HudPopup>& t);

    void OnClick_Close();
};

}  // namespace game
