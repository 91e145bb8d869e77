/*
 * Fills the briefing from lists in the game data asset, read at one shared level index.
 * LevelSelect drives it: choosing a level calls SetObjectiveIndex, and pressing play calls
 * StopTexting. Experience is a single value for the levels, while title, objective, cash and
 * energy are looked up per level.
 */
#include "game/menu/level_objective.h"

#include <string>

#include "engine/core/ref.h"
#include "game/menu/button_sounds.h"
#include "game/menu/canvas_handler.h"
#include "game/menu/level_select.h"

namespace game {

namespace {

// Seconds before the objective starts typing, so the title lands first.
constexpr float kObjectiveDelay = 0.1f;

}  // namespace

void LevelObjective::Reflect(engine::TypeBuilder<LevelObjective>& t) {
    t.Field("levelSelection", &LevelObjective::levelSelection);
    t.Field("missionCounterText", &LevelObjective::missionCounterText);
    t.Field("objectiveText", &LevelObjective::objectiveText);
    t.Field("expText", &LevelObjective::expText);
    t.Field("levelCashText", &LevelObjective::levelCashText);
    t.Field("energyCost", &LevelObjective::energyCost);
    t.Field("counter", &LevelObjective::counter);
    t.Method("SetObjectiveIndex", &LevelObjective::SetObjectiveIndex);
    t.Method("StopTexting", &LevelObjective::StopTexting);
}

void LevelObjective::Awake() {
    if (kits::TypewriterText* typewriter = objectiveText.Get()) {
        // The hook is a free function, so it keeps no pointer to this panel.
        typewriter->onCharacter = &PlayTypingSound;
    }
}

void LevelObjective::SetObjectiveIndex(int index) {
    // Both links, levelSelection and its canvasHandler, and the asset itself must be set before a
    // level is chosen.
    const GameData& data = *levelSelection->canvasHandler->gameData;
    counter = index;
    missionCounterText->text = "MISSION NO. " + engine::At(data.levelName_StoryOne, index);
    objectiveText->StartTexting(engine::At(data.levelObjectives_StoryOne, index), kObjectiveDelay);
    expText->text = "Exp +" + std::to_string(data.levelExperience);
    levelCashText->text = "Reward " + std::to_string(engine::At(data.levelCash_StoryOne, index));
    energyCost->text = std::to_string(engine::At(data.energyCostOfLevel_StoryOne, index));
}

void LevelObjective::StopTexting() {
    objectiveText->Stop();
}

}  // namespace game
