// The text holder of the menu's one-line message popup. Writing the message and showing the
// popup are separate steps: callers also open it through CanvasHandler.ShowSubMenu(INFO_POPUP).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace game {

class InfoDialoge : public engine::Component {
  public:
    engine::Ref<engine::Text> infoText;

    static void Reflect(engine::TypeBuilder<InfoDialoge>& t);

    void ShowInformation(std::string msg);
};

}  // namespace game
