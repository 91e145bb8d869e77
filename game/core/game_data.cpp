/*
 * Binds each tuning table to a text name so that the engine's type builder can reach it by that
 * name. Reflect only describes the members and reads no data itself. Since the names are strings,
 * the compiler does not check them against the fields: renaming a member alone leaves the old name
 * registered, and a new member stays unknown to the type builder until it gets its own line here.
 */
#include "game/core/game_data.h"

namespace game {

void GameData::Reflect(engine::TypeBuilder<GameData>& t) {
    t.Field("levelObjectives_StoryOne", &GameData::levelObjectives_StoryOne);
    t.Field("levelHints_StoryOne", &GameData::levelHints_StoryOne);
    t.Field("levelName_StoryOne", &GameData::levelName_StoryOne);
    t.Field("levelCash_StoryOne", &GameData::levelCash_StoryOne);
    t.Field("energyCostOfLevel_StoryOne", &GameData::energyCostOfLevel_StoryOne);
    t.Field("levelObjectives_StoryTwo", &GameData::levelObjectives_StoryTwo);
    t.Field("levelHints_StoryTwo", &GameData::levelHints_StoryTwo);
    t.Field("levelName_StoryTwo", &GameData::levelName_StoryTwo);
    t.Field("levelCash_StoryTwo", &GameData::levelCash_StoryTwo);
    t.Field("energyCostOfLevel_StoryTwo", &GameData::energyCostOfLevel_StoryTwo);
    // The mode objectives are single strings, while the campaign texts above are arrays with an
    // entry per level.
    t.Field("defendBaseModeObjective", &GameData::defendBaseModeObjective);
    t.Field("zombieModeObjective", &GameData::zombieModeObjective);
    t.Field("teamBattleModeObjective", &GameData::teamBattleModeObjective);
    t.Field("skipLevelPrice", &GameData::skipLevelPrice);
    t.Field("levelExperience", &GameData::levelExperience);
    t.Field("characterPrices", &GameData::characterPrices);
    t.Field("horsePrices", &GameData::horsePrices);
    t.Field("axePrices", &GameData::axePrices);
    t.Field("clubPrices", &GameData::clubPrices);
    t.Field("macePrices", &GameData::macePrices);
    t.Field("swordPrices", &GameData::swordPrices);
    t.Field("hammerPrices", &GameData::hammerPrices);
    t.Field("bowPrices", &GameData::bowPrices);
    t.Field("warriorWithHorse", &GameData::warriorWithHorse);
    t.Field("warriorWithoutHorse", &GameData::warriorWithoutHorse);
    t.Field("companions", &GameData::companions);
    t.Field("cameraWarriorWithHorse", &GameData::cameraWarriorWithHorse);
    t.Field("cameraWarriorWithoutHorse", &GameData::cameraWarriorWithoutHorse);
    t.Field("horseTemplates", &GameData::horseTemplates);
}

}  // namespace game
