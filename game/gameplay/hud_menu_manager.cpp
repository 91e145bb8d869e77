/*
 * Holds the scene's link between the level, the HUD screens and scene loading. A LevelManager
 * registers through SetCurrentLevel, which opens the briefing; the play button then leads to
 * OnClick_StartGame, which swaps the screens and raises the start event. Ending a level is split
 * in two: LevelComplete and LevelFail record the result in the flags of Constants, while the
 * GameOver forms show the screen. LoadMenuLevel picks a scene name and starts the loading routine
 * on this component.
 */
#include "game/gameplay/hud_menu_manager.h"

#include <utility>

#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_loading.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/time_menu_manager.h"
#include "game/menu/button_sounds.h"
#include "game/player/gameplay_instruction.h"
#include "game/player/player_ui_manager.h"
#include "kits/minimap/mini_map.h"

namespace game {

void HudMenuManager::Reflect(engine::TypeBuilder<HudMenuManager>& t) {
    t.Field("gameData", &HudMenuManager::gameData);
    t.Field("currentlyActiveLevel", &HudMenuManager::currentlyActiveLevel);
    t.Field("sadasd", &HudMenuManager::sadasd);
    t.Field("levelObjectiveMenu", &HudMenuManager::levelObjectiveMenu);
    t.Field("timeMenu", &HudMenuManager::timeMenu);
    t.Field("playerUI", &HudMenuManager::playerUI);
    t.Field("instructionPopup", &HudMenuManager::instructionPopup);
    t.Field("playerControlsMenu", &HudMenuManager::playerControlsMenu);
    t.Field("gamePauseMenu", &HudMenuManager::gamePauseMenu);
    t.Field("gameOverMenu", &HudMenuManager::gameOverMenu);
    t.Field("storeMenu", &HudMenuManager::storeMenu);
    t.Field("grenadeStoreMenu", &HudMenuManager::grenadeStoreMenu);
    t.Field("healthKitStoreMenu", &HudMenuManager::healthKitStoreMenu);
    t.Field("infoMenu", &HudMenuManager::infoMenu);
    t.Field("fadeImage", &HudMenuManager::fadeImage);
    t.Field("playerSpawnerMenuManager", &HudMenuManager::playerSpawnerMenuManager);
    t.Field("miniMap", &HudMenuManager::miniMap);
    t.Field("canvasSceneName", &HudMenuManager::canvasSceneName);
    t.Field("gamePlaySceneName", &HudMenuManager::gamePlaySceneName);
    t.Field("loading", &HudMenuManager::loading);
    t.Field("loadingRadial", &HudMenuManager::loadingRadial);
    t.Field("loadingText", &HudMenuManager::loadingText);
    t.Method("SetCurrentLevel", &HudMenuManager::SetCurrentLevel);
    t.Method("OnClick_StartGame", &HudMenuManager::OnClick_StartGame);
    t.Method("OnClick_PauseMenu", &HudMenuManager::OnClick_PauseMenu);
    // GameOver is overloaded, so the cast is needed to pick the form that takes a delay.
    t.Method("GameOver", static_cast<void (HudMenuManager::*)(float)>(&HudMenuManager::GameOver));
    t.Method("OpenGameOverMenu", &HudMenuManager::OpenGameOverMenu);
    t.Method("LevelComplete", &HudMenuManager::LevelComplete);
    t.Method("LevelFail", &HudMenuManager::LevelFail);
    t.Method("ShowRespawnMenu", &HudMenuManager::ShowRespawnMenu);
    t.Method("OpenGrenadeMenu", &HudMenuManager::OpenGrenadeMenu);
    t.Method("OpenHealthKitMenu", &HudMenuManager::OpenHealthKitMenu);
    t.Method("OnClick_OpenStore", &HudMenuManager::OnClick_OpenStore);
    t.Method("OpenFadeImage", &HudMenuManager::OpenFadeImage);
    t.Method("LoadMenuLevel", &HudMenuManager::LoadMenuLevel);
    // The exposed name LoadTheLevel is bound to the starter, because the method of that name only
    // returns a routine and does not start it.
    t.Method("LoadTheLevel", &HudMenuManager::StartLoadTheLevel);
}

void HudMenuManager::Awake() {
    // Set in Awake because LevelManager::Start reaches the HUD through this reference.
    instance = this;
}

void HudMenuManager::SetCurrentLevel(LevelManager* currentLevel) {
    // Stored before the briefing opens: LevelObjectiveMenuManager reads currentlyActiveLevel in
    // its OnEnable path and throws SetupError when it is empty.
    currentlyActiveLevel = currentLevel;
    levelObjectiveMenu->SetActive(true);
    if (currentLevel && currentLevel->levelType == LevelType::WarriorWithoutHorse) {
        playerUI->HideMoutButton();
    }
}

void HudMenuManager::OnClick_StartGame() {
    Constants::isGameStarted = true;
    playerControlsMenu->SetActive(true);
    timeMenu->GetGameObject().SetActive(true);
    levelObjectiveMenu->SetActive(false);
    PlayButtonClick();
    // Raised last, so listeners find isGameStarted already true, the controls and timer switched
    // on and the briefing closed.
    onGameStart.Raise();
}

void HudMenuManager::OnClick_PauseMenu() {
    PlayButtonClick();
    gamePauseMenu->SetActive(true);
}

void HudMenuManager::GameOver() {
    gameOverMenu->SetActive(true);
}

void HudMenuManager::GameOver(float delayTime) {
    Invoke([this] { OpenGameOverMenu(); }, delayTime, "OpenGameOverMenu");
}

void HudMenuManager::OpenGameOverMenu() {
    gameOverMenu->SetActive(true);
}

// Records a win but opens no screen; the end screen needs a separate GameOver call.
void HudMenuManager::LevelComplete() {
    Constants::isGameOver = true;
    Constants::isPlayerWin = true;
}

void HudMenuManager::LevelFail() {
    Constants::isGameOver = true;
    Constants::isPlayerWin = false;
}

// Reopens the same briefing object that SetCurrentLevel shows.
void HudMenuManager::ShowRespawnMenu() {
    levelObjectiveMenu->SetActive(true);
}

void HudMenuManager::OpenGrenadeMenu() {
    if (!grenadeStoreMenu->ActiveSelf()) grenadeStoreMenu->SetActive(true);
}

void HudMenuManager::OpenHealthKitMenu() {
    if (!healthKitStoreMenu->ActiveSelf()) healthKitStoreMenu->SetActive(true);
}

void HudMenuManager::OnClick_OpenStore() {
    PlayButtonClick();
    storeMenu->SetActive(true);
}

void HudMenuManager::OpenFadeImage() {
    fadeImage->SetActive(true);
}

void HudMenuManager::LoadMenuLevel() {
    // With the default names, a stored Next of 1 loads "StoryOne_Levels" and another value loads
    // "Menus".
    StartLoadTheLevel(PlayerPrefsManager::GetNext() == 1 ? gamePlaySceneName : canvasSceneName);
}

engine::Routine HudMenuManager::LoadTheLevel(std::string a) {
    // The game:: prefix is required: inside the class the plain name finds this member first and
    // hides the shared function.
    return game::LoadTheLevel(GetWorld(), std::move(a), {loading, loadingRadial, loadingText, ao});
}

void HudMenuManager::StartLoadTheLevel(std::string a) {
    StartCoroutine(LoadTheLevel(std::move(a)));
}

}  // namespace game
