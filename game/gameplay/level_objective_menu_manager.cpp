/*
 * Fills and shows the briefing for the stored mode, and decides when the player spawns and the
 * play button appears. OnEnable picks the menu, texts and button, then hands the button to
 * CheckForPlayButton. Without a cut scene the player spawns at once; with one, the spawn waits for
 * OnClick_PlayButton, and the button appears after a delay or not at all. The HUD must already
 * hold an active level, since ActiveLevel throws otherwise.
 */
#include "game/gameplay/level_objective_menu_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"

namespace game {

namespace {

// A stored index the data has no entry for (an older save, a shorter table) must not leave the
// player stuck on a briefing without a play button: the entry is skipped with an error instead.
const std::string* Entry(const std::vector<std::string>& table, int index, const char* what) {
    // Returns a pointer into the table, not a copy, so it is valid only while the table stays
    // unchanged. With 10 entries, indexes 0 to 9 pass, while 10 and -1 log an error and give null.
    if (index >= 0 && index < static_cast<int>(table.size())) return &table[index];
    engine::LogError("LevelObjectiveMenuManager: no {} for level index {} ({} in the game data)",
                     what, index, table.size());
    return nullptr;
}

void ShowStoryTexts(engine::Text* name, engine::Text& objective, engine::Text& hint,
                    const std::vector<std::string>& names,
                    const std::vector<std::string>& objectives,
                    const std::vector<std::string>& hints, int level) {
    // The name label is optional, while objective and hint are references and must exist. A name
    // entry "3" shows as "MISSION NO. 3"; a missing entry clears its label, so no earlier text
    // remains.
    if (name) {
        const std::string* n = Entry(names, level, "name");
        name->text = n ? "MISSION NO. " + *n : "";
    }
    const std::string* o = Entry(objectives, level, "objective");
    objective.text = o ? *o : "";
    const std::string* h = Entry(hints, level, "hint");
    hint.text = h ? *h : "";
}

}  // namespace

void LevelObjectiveMenuManager::Reflect(engine::TypeBuilder<LevelObjectiveMenuManager>& t) {
    t.Field("hudMenu", &LevelObjectiveMenuManager::hudMenu);
    t.Field("campaignObjectiveMenu", &LevelObjectiveMenuManager::campaignObjectiveMenu);
    t.Field("objectiveText", &LevelObjectiveMenuManager::objectiveText);
    t.Field("hintText", &LevelObjectiveMenuManager::hintText);
    t.Field("levelNameText", &LevelObjectiveMenuManager::levelNameText);
    t.Field("playButton", &LevelObjectiveMenuManager::playButton);
    t.Field("defendBaseObjectiveMenu", &LevelObjectiveMenuManager::defendBaseObjectiveMenu);
    t.Field("defendBaseWeaponImages", &LevelObjectiveMenuManager::defendBaseWeaponImages);
    t.Field("defendBaseObjectiveText", &LevelObjectiveMenuManager::defendBaseObjectiveText);
    t.Field("defendBasePlayButton", &LevelObjectiveMenuManager::defendBasePlayButton);
    t.Field("zombieObjectiveMenu", &LevelObjectiveMenuManager::zombieObjectiveMenu);
    t.Field("objectiveZobieText", &LevelObjectiveMenuManager::objectiveZobieText);
    t.Field("zombiePlayButton", &LevelObjectiveMenuManager::zombiePlayButton);
    t.Method("CheckForPlayButton", &LevelObjectiveMenuManager::CheckForPlayButton);
    t.Method("OnClick_PlayButton", &LevelObjectiveMenuManager::OnClick_PlayButton);
    t.Method("HideAllObjectiveMenus", &LevelObjectiveMenuManager::HideAllObjectiveMenus);
}

void LevelObjectiveMenuManager::OnEnable() {
    // Puts game time back to normal speed each time the briefing opens, whatever scale was in
    // force before.
    GetWorld().GetTime().timeScale = 1;
    HideAllObjectiveMenus();
    const GameData& data = *hudMenu->gameData;
    // Stays null when the chosen button link is empty; CheckForPlayButton accepts that and logs
    // it.
    engine::Object* button = nullptr;
    switch (PlayerPrefsManager::GetMode()) {
        case 1:
            campaignObjectiveMenu->SetActive(true);
            ShowStoryTexts(levelNameText.Get(), *objectiveText, *hintText, data.levelName_StoryOne,
                           data.levelObjectives_StoryOne, data.levelHints_StoryOne,
                           PlayerPrefsManager::GetCurrentLevelOfStoryOne());
            button = playButton.Get();
            break;
        case 2:
            campaignObjectiveMenu->SetActive(true);
            ShowStoryTexts(levelNameText.Get(), *objectiveText, *hintText, data.levelName_StoryTwo,
                           data.levelObjectives_StoryTwo, data.levelHints_StoryTwo,
                           PlayerPrefsManager::GetCurrentLevelOfStoryTwo());
            button = playButton.Get();
            break;
        case 4: {
            defendBaseObjectiveMenu->SetActive(true);
            // The text is handed over before its object is switched on, so whatever starts on
            // activation finds it in place.
            defendBaseObjectiveText->endValue = data.defendBaseModeObjective;
            defendBaseObjectiveText->GetGameObject().SetActive(true);
            int bow = PlayerPrefsManager::GetCurrentlySelectedBow();
            // The selected bow is used directly as the picture index: with 5 pictures, 0 to 4 are
            // valid. A bad index costs only the picture, and the play button is still offered.
            if (bow >= 0 && bow < static_cast<int>(defendBaseWeaponImages.size())) {
                defendBaseWeaponImages[bow]->SetActive(true);
            } else {
                engine::LogError("{}: LevelObjectiveMenuManager: no picture for bow model {}",
                                 GetGameObject().GetPath(), bow);
            }
            button = defendBasePlayButton.Get();
            break;
        }
        case 5:
            zombieObjectiveMenu->SetActive(true);
            objectiveZobieText->GetGameObject().SetActive(true);
            button = zombiePlayButton.Get();
            break;
        default:
            // Team battle and unknown modes start by their own scene set-up.
            return;
    }
    CheckForPlayButton(button);
}

void LevelObjectiveMenuManager::CheckForPlayButton(engine::Object* buttonToShow) {
    // Fetched first, so a missing level throws before a spawn or a button is attempted.
    LevelManager& level = ActiveLevel();
    // Without a button the level still starts its spawn; the missing link is named once.
    if (!buttonToShow) {
        engine::LogError("{}: LevelObjectiveMenuManager: no play button to show",
                         GetGameObject().GetPath());
    }
    if (!level.haveCutScene) {
        level.CutSceneCompleted();
        // The player is spawned behind the briefing, before the button is pressed;
        // OnClick_PlayButton relies on this and does not spawn again.
        hudMenu->playerSpawnerMenuManager->SpawnPlayer();
        if (buttonToShow) buttonToShow->SetActive(true);
    } else if (!level.mustWatch) {
        // The default cutSceneSkipTime of 4 offers the button after four seconds, which lets the
        // player cut the scene short.
        StartCoroutine(ShowPlayButton(buttonToShow, level.cutSceneSkipTime));
    }
    // A cut scene that must be watched hands over to the game itself when it ends.
}

engine::Routine LevelObjectiveMenuManager::ShowPlayButton(engine::Object* btn, int time) {
    // Kept as a Ref across the wait and read again afterwards, because the object may be gone by
    // then; a null button is simply skipped.
    engine::Ref<engine::Object> button = btn;
    co_await engine::WaitForSeconds{static_cast<float>(time)};
    if (engine::Object* shown = button.Get()) shown->SetActive(true);
}

void LevelObjectiveMenuManager::OnClick_PlayButton() {
    // Closes the briefing and raises the start event first, so with a cut scene the player is
    // spawned after listeners have been told.
    hudMenu->OnClick_StartGame();
    LevelManager& level = ActiveLevel();
    // Only levels with a cut scene still need their spawn here; for the others CheckForPlayButton
    // has already done it, and a second call would repeat it.
    if (level.haveCutScene) {
        level.CutSceneCompleted();
        hudMenu->playerSpawnerMenuManager->SpawnPlayer();
    }
}

void LevelObjectiveMenuManager::HideAllObjectiveMenus() {
    campaignObjectiveMenu->SetActive(false);
}

LevelManager& LevelObjectiveMenuManager::ActiveLevel() const {
    LevelManager* level = hudMenu->currentlyActiveLevel.Get();
    // The level arrives through LevelManager::Start and SetCurrentLevel. Throwing here lets
    // callers use the returned reference without a null check.
    if (!level) throw engine::SetupError("no active level registered with the HUD");
    return *level;
}

}  // namespace game
