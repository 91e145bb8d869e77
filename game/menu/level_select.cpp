/*
 * Runs the level grid from two indexes: levelPageCounter for the visible page and levelCounter for
 * the chosen level. Enabling the screen numbers and opens the buttons; LoadLevel, despite its
 * name, only marks a choice and fills the briefing. PlayLevel then stores the choice, picks the
 * scene and starts the loading coroutine behind CanvasHandler's loading popup.
 */
#include "game/menu/level_select.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/scene_loading.h"
#include "game/menu/button_sounds.h"
#include "game/menu/canvas_handler.h"
#include "game/menu/level_objective.h"

namespace game {

namespace {

// Positions passed to GetChild, so the children of each button must keep this order.
enum LevelButtonChild { kNumberText = 0, kLockOverlay = 1, kSelectionMarker = 2 };

// Returns the component or throws a SetupError with the button's path and the missing part, so a
// wrongly built button is reported by name instead of causing a null dereference.
template <class T>
T& Require(engine::Object& object, const char* what) {
    T* component = object.GetComponent<T>();
    if (!component) {
        throw engine::SetupError(fmt::format("level button {} has no {}", object.GetPath(), what));
    }
    return *component;
}

}  // namespace

void LevelSelect::Reflect(engine::TypeBuilder<LevelSelect>& t) {
    t.Field("canvasHandler", &LevelSelect::canvasHandler);
    t.Field("lvlObjective", &LevelSelect::lvlObjective);
    t.Field("levelsPage", &LevelSelect::levelsPage);
    t.Field("levelsOfStoryOne", &LevelSelect::levelsOfStoryOne);
    t.Field("levelPageCounter", &LevelSelect::levelPageCounter);
    t.Field("levelCounter", &LevelSelect::levelCounter);
    t.Field("selectedImg", &LevelSelect::selectedImg);
    t.Field("defaultImg", &LevelSelect::defaultImg);
    t.Field("storySceneName_One", &LevelSelect::storySceneName_One);
    t.Field("storySceneName_Two", &LevelSelect::storySceneName_Two);
    t.Field("levelToLoad", &LevelSelect::levelToLoad);
    t.Field("Loading", &LevelSelect::Loading);
    t.Field("loadingRadial", &LevelSelect::loadingRadial);
    t.Field("loadingText", &LevelSelect::loadingText);
    t.Method("LoadLevel", &LevelSelect::LoadLevel);
    t.Method("NextButton", &LevelSelect::NextButton);
    t.Method("PreviousButton", &LevelSelect::PreviousButton);
    t.Method("PlayLevel", &LevelSelect::PlayLevel);
    t.Method("CheckLocks", &LevelSelect::CheckLocks);
    t.Method("LoadTheLevel", &LevelSelect::StartLoadTheLevel);
}

void LevelSelect::OnEnable() {
    canvasHandler->activeMenu = MenuNames::LEVEL_SELECTION;
    CheckLocks();
}

void LevelSelect::CheckLocks() {
    for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) {
        engine::Object& button = *levelsOfStoryOne[i];
        engine::Text& number = Require<engine::Text>(button.GetChild(kNumberText), "number text");
        number.text.clear();
        // Labels count from 1 while indexes count from 0: index 0 reads "1".
        number.text = std::to_string(i + 1);
        button.GetChild(kLockOverlay).SetActive(false);
        Require<engine::Button>(button, "Button").interactable = true;
    }
}

void LevelSelect::LoadLevel(int id) {
    PlayButtonClick();
    // Repainting every button means the earlier choice need not be remembered.
    for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) {
        engine::Object& button = *levelsOfStoryOne[i];
        bool chosen = static_cast<int>(i) == id;
        Require<engine::Image>(button, "Image").sprite = chosen ? selectedImg : defaultImg;
        button.GetChild(kSelectionMarker).SetActive(chosen);
    }
    // Outside mode 1 levelCounter and the briefing keep their last values.
    if (PlayerPrefsManager::GetMode() == 1) {
        levelCounter = id;
        lvlObjective->SetObjectiveIndex(id);
    }
}

void LevelSelect::NextButton() {
    PlayButtonClick();
    // The size becomes an int before 1 is subtracted, so an empty list gives -1, raised to 0,
    // rather than an unsigned wrap. With three pages last is 2, and pressing next on page 2 gives
    // min(3, 2) and stays there.
    int last = std::max(0, static_cast<int>(levelsPage.size()) - 1);
    ShowPage(std::min(levelPageCounter + 1, last));
}

void LevelSelect::PreviousButton() {
    PlayButtonClick();
    ShowPage(std::max(levelPageCounter - 1, 0));
}

// Expects an index that the caller has already clamped to the list.
void LevelSelect::ShowPage(int page) {
    levelPageCounter = page;
    for (const engine::Ref<engine::Object>& each : levelsPage) each->SetActive(false);
    engine::At(levelsPage, levelPageCounter)->SetActive(true);
}

void LevelSelect::PlayLevel() {
    lvlObjective->StopTexting();
    // The index is stored as well as the scene name being chosen, because the name alone does not
    // identify the level: indexes 1 and 2 both lead to storySceneName_Two.
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(levelCounter);
    levelToLoad = DertermineLevel(levelCounter);
    canvasHandler->ShowSubMenu(SubMenuNames::LOADING);
    StartLoadTheLevel(levelToLoad);
}

// The cases are 0-based indexes, not the printed numbers: the button reading 4 is index 3 and
// gives storySceneName_One, while the one reading 5 is index 4 and gives storySceneName_Two.
std::string LevelSelect::DertermineLevel(int couter) const {
    switch (couter) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 7:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
            return storySceneName_Two;
        // 0, 3, 6, 9, 10, 17, anything above 24 and anything negative.
        default:
            return storySceneName_One;
    }
}

engine::Routine LevelSelect::LoadTheLevel(std::string a) {
    // Without game:: the name would resolve to this member function.
    return game::LoadTheLevel(GetWorld(), std::move(a), {Loading, loadingRadial, loadingText, ao});
}

void LevelSelect::StartLoadTheLevel(std::string a) {
    StartCoroutine(LoadTheLevel(std::move(a)));
}

}  // namespace game
