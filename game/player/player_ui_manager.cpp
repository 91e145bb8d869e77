#include "game/player/player_ui_manager.h"

#include "game/core/player_prefs_manager.h"

namespace game {

void PlayerUIManager::Reflect(engine::TypeBuilder<PlayerUIManager>& t) {
    t.Field("mountButton", &PlayerUIManager::mountButton);
    t.Field("disMountButton", &PlayerUIManager::disMountButton);
    t.Field("combatButton", &PlayerUIManager::combatButton);
    t.Field("combatButton2", &PlayerUIManager::combatButton2);
    t.Field("zoomButton", &PlayerUIManager::zoomButton);
    t.Field("jumpButton", &PlayerUIManager::jumpButton);
    t.Field("bowIndicator", &PlayerUIManager::bowIndicator);
    t.Field("joystickButton", &PlayerUIManager::joystickButton);
    t.Field("lockOnButton", &PlayerUIManager::lockOnButton);
    t.Field("weaponButtons", &PlayerUIManager::weaponButtons);
    t.Method("HideMoutButton", &PlayerUIManager::HideMoutButton);
}

void PlayerUIManager::Awake() {
    instance = this;
}

void PlayerUIManager::HideMoutButton() {
    mountButton->SetActive(false);
    disMountButton->SetActive(false);
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() != 0) lockOnButton->SetActive(true);
}

}  // namespace game
