/*
 * A click plays the button sound and then starts an asynchronous load of the scene named in
 * menuSceneName, a reflected field read at that moment.
 */
#include "game/menu/back_to_menu.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/menu/button_sounds.h"

namespace game {

void BackToMenu::Reflect(engine::TypeBuilder<BackToMenu>& t) {
    t.Field("menuSceneName", &BackToMenu::menuSceneName);
    t.Method("OnClick_BackToMenu", &BackToMenu::OnClick_BackToMenu);
}

void BackToMenu::OnClick_BackToMenu() {
    PlayButtonClick();
    GetWorld().GetScenes().LoadSceneAsync(menuSceneName);
}

}  // namespace game
