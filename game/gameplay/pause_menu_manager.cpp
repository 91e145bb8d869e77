/*
 * Stops time and sound when the menu is shown, and sets the time scale back to 1 first in every
 * button handler. Resume then hides the menu, while Retry and Menu store which menu screen comes
 * next and leave through the HUD.
 */
#include "game/gameplay/pause_menu_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/menu/button_sounds.h"

namespace game {

namespace {

// The stored sound setting must equal this value for Resume to bring the volume back; with any
// other value the game stays muted.
constexpr int kYes = 3;
// The menu screens "Next" opens: level selection for story one, else mode selection.
constexpr int kNextLevelSelection = 3;
constexpr int kNextModeSelection = 4;
constexpr int kNextMainMenu = 0;

}  // namespace

void PauseMenuManager::Reflect(engine::TypeBuilder<PauseMenuManager>& t) {
    t.Field("hudMenu", &PauseMenuManager::hudMenu);
    t.Method("OnClick_ResumeGame", &PauseMenuManager::OnClick_ResumeGame);
    t.Method("OnClick_Retry", &PauseMenuManager::OnClick_Retry);
    t.Method("OnClick_Menu", &PauseMenuManager::OnClick_Menu);
}

void PauseMenuManager::OnEnable() {
    GetWorld().GetTime().timeScale = 0;
    SetMasterVolume(0);
}

void PauseMenuManager::OnClick_ResumeGame() {
    GetWorld().GetTime().timeScale = 1;
    GetGameObject().SetActive(false);
    PlayButtonClick();
    if (PlayerPrefsManager::GetSound() == kYes) SetMasterVolume(1);
}

void PauseMenuManager::OnClick_Retry() {
    GetWorld().GetTime().timeScale = 1;
    PlayButtonClick();
    // The target screen is stored before LoadMenuLevel is called, so it is in place when the menu
    // loads. Mode 1 gives 3, any other mode gives 4.
    PlayerPrefsManager::SetNext(PlayerPrefsManager::GetMode() == 1 ? kNextLevelSelection
                                                                   : kNextModeSelection);
    hudMenu->LoadMenuLevel();
}

void PauseMenuManager::OnClick_Menu() {
    GetWorld().GetTime().timeScale = 1;
    PlayButtonClick();
    PlayerPrefsManager::SetNext(kNextMainMenu);
    hudMenu->LoadMenuLevel();
}

void PauseMenuManager::SetMasterVolume(float volume) {
    // A world without an audio system makes this a silent no-op.
    if (auto* audio = GetWorld().GetSystem<engine::AudioSystem>()) audio->SetMasterVolume(volume);
}

}  // namespace game
