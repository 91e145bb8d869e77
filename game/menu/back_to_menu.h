// The way back from a gameplay scene that has no level flow of its own yet: a button that loads
// the menu scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class BackToMenu : public engine::Component {
  public:
    std::string menuSceneName = "Menu";

    static void Reflect(engine::TypeBuilder<BackToMenu>& t);

    void OnClick_BackToMenu();
};

}  // namespace game
