// The pause menu: showing it freezes game time and mutes the game; its buttons resume, retry
// the level from the menu's selection screens, or go back to the main menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class HudMenuManager;

class PauseMenuManager : public engine::Component {
  public:
    engine::Ref<HudMenuManager> hudMenu;

    static void Reflect(engine::TypeBuilder<PauseMenuManager>& t);

    void OnEnable() override;

    void OnClick_ResumeGame();
    void OnClick_Retry();
    void OnClick_Menu();

  private:
    void SetMasterVolume(float volume);
};

}  // namespace game
