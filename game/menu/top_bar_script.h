// The menu's top bar: the player's cash, name and level. Anything that changes one of them asks
// the bar to redraw; it also redraws itself whenever it is shown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class TopBarScript : public engine::Component {
  public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> levelText;

    static void Reflect(engine::TypeBuilder<TopBarScript>& t);

    void OnEnable() override;

    // Redraws the three texts from the preference store.
    void Initialization();
};

}  // namespace game
