/*
 * Keeps the chosen mode in the stored preferences rather than in a field: OnClick_SelectMode
 * writes it and repaints the buttons, and OnClick_Next reads it back to decide where to go. Modes
 * 1 and 2 share the campaign button and continue to the level selection, while 3, 4 and 5 each
 * load a scene directly. Separately, OnEnable opens the defend button according to the stored
 * story level.
 */
#include "game/menu/mode_selection_menu_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_loading.h"
#include "game/menu/button_sounds.h"
#include "game/menu/canvas_handler.h"

namespace game {

namespace {

// "CurrentLevelOfStoryOne" from which defend the base is open.
constexpr int kDefendUnlockLevel = 2;

}  // namespace

void ModeSelectionMenuManager::Reflect(engine::TypeBuilder<ModeSelectionMenuManager>& t) {
    t.Field("canvasHandler", &ModeSelectionMenuManager::canvasHandler);
    t.Field("campaignButton", &ModeSelectionMenuManager::campaignButton);
    t.Field("pvpButton", &ModeSelectionMenuManager::pvpButton);
    t.Field("defendModeButton", &ModeSelectionMenuManager::defendModeButton);
    t.Field("zombieButton", &ModeSelectionMenuManager::zombieButton);
    t.Field("campaignModeButtons", &ModeSelectionMenuManager::campaignModeButtons);
    t.Field("pvpModeButtons", &ModeSelectionMenuManager::pvpModeButtons);
    t.Field("defendModeButtons", &ModeSelectionMenuManager::defendModeButtons);
    t.Field("zombieModeButtons", &ModeSelectionMenuManager::zombieModeButtons);
    t.Field("defenceLocked", &ModeSelectionMenuManager::defenceLocked);
    t.Field("pvpMode", &ModeSelectionMenuManager::pvpMode);
    t.Field("defendBaseName", &ModeSelectionMenuManager::defendBaseName);
    t.Field("zombieModeName", &ModeSelectionMenuManager::zombieModeName);
    t.Field("Loading", &ModeSelectionMenuManager::Loading);
    t.Field("loadingRadial", &ModeSelectionMenuManager::loadingRadial);
    t.Field("loadingText", &ModeSelectionMenuManager::loadingText);
    t.Method("OnClick_SelectMode", &ModeSelectionMenuManager::OnClick_SelectMode);
    t.Method("OnClick_Next", &ModeSelectionMenuManager::OnClick_Next);
    t.Method("LoadTheLevel", &ModeSelectionMenuManager::StartLoadTheLevel);
}

void ModeSelectionMenuManager::Start() {
    // Going through the click handler makes the stored mode and the highlight agree from the
    // start. It replaces whatever mode was stored before with 1 and plays the click sound as well.
    OnClick_SelectMode(1);
}

void ModeSelectionMenuManager::OnEnable() {
    int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    engine::LogInfo("GetCurrentLevelOfStoryOne: {}", level);
    // A stored level of 1 changes nothing and 2 opens the mode. No branch restores the lock, so
    // the scene has to start with the overlay shown and the button not interactable.
    if (level >= kDefendUnlockLevel) {
        defenceLocked->SetActive(false);
        // The field refers to the Image, so the Button is looked up on the same object. Hiding the
        // overlay alone would not make it respond to presses.
        auto* button = defendModeButton->GetComponent<engine::Button>();
        if (!button) throw engine::SetupError("defendModeButton has no Button");
        button->interactable = true;
    }
}

void ModeSelectionMenuManager::OnClick_SelectMode(int index) {
    PlayButtonClick();
    const engine::Image* chosen = nullptr;
    switch (index) {
        case 1:
        case 2:
            chosen = campaignButton.Get();
            break;
        case 3:
            chosen = pvpButton.Get();
            break;
        case 4:
            chosen = defendModeButton.Get();
            break;
        case 5:
            chosen = zombieButton.Get();
            break;
        default:
            // An unknown index leaves before SetMode, so the stored mode and the sprites keep the
            // previous choice.
            return;
    }
    PlayerPrefsManager::SetMode(index);
    ShowChosen(chosen);
}

void ModeSelectionMenuManager::ShowChosen(const engine::Image* chosen) {
    struct Group {
        // Reference members spare the table below from copying the sprite lists.
        engine::Ref<engine::Image>& image;
        const std::vector<std::string>& sprites;
    };
    Group groups[] = {{campaignButton, campaignModeButtons},
                      {pvpButton, pvpModeButtons},
                      {defendModeButton, defendModeButtons},
                      {zombieButton, zombieModeButtons}};
    for (Group& group : groups) {
        // Entry 0 is the normal sprite and entry 1 the chosen one, so each list needs both. For
        // mode 4 defendModeButton gets entry 1 and the other three get entry 0.
        group.image->sprite = engine::At(group.sprites, group.image.Get() == chosen ? 1 : 0);
    }
}

void ModeSelectionMenuManager::OnClick_Next() {
    switch (PlayerPrefsManager::GetMode()) {
        case 1:
        case 2:
            // Story modes need a level before anything can load; LevelSelect::LoadLevel reads the
            // same stored mode.
            canvasHandler->OnClick_SelectMode();
            break;
        case 3:
            StartLoadTheLevel(pvpMode);
            break;
        case 4:
            StartLoadTheLevel(defendBaseName);
            break;
        case 5:
            StartLoadTheLevel(zombieModeName);
            break;
        default:
            break;
    }
}

engine::Routine ModeSelectionMenuManager::LoadTheLevel(std::string a) {
    // The qualifier selects the shared free function instead of this member.
    return game::LoadTheLevel(GetWorld(), std::move(a), {Loading, loadingRadial, loadingText, ao});
}

void ModeSelectionMenuManager::StartLoadTheLevel(std::string a) {
    StartCoroutine(LoadTheLevel(std::move(a)));
}

}  // namespace game
