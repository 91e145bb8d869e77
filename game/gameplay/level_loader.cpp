/*
 * Start runs once and turns stored preferences into one activated object. It may first overwrite
 * the stored mode, then either takes the testing shortcut or switches on the mode. ActivateLevel
 * guards the index into levels, and Report sends two analytics events for each start outside
 * testing.
 */
#include "game/gameplay/level_loader.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/analytics_script.h"

namespace game {

void LevelLoader::Reflect(engine::TypeBuilder<LevelLoader>& t) {
    t.Field("levelToLoad", &LevelLoader::levelToLoad);
    t.Field("levels", &LevelLoader::levels);
    t.Field("teamBattle", &LevelLoader::teamBattle);
    t.Field("defendTheBase", &LevelLoader::defendTheBase);
    t.Field("zombieMode", &LevelLoader::zombieMode);
    t.Field("testingGame", &LevelLoader::testingGame);
    t.Field("levelNumber", &LevelLoader::levelNumber);
    t.Field("needSetMap", &LevelLoader::needSetMap);
    t.Field("setMapInt", &LevelLoader::setMapInt);
}

void LevelLoader::Start() {
    using P = PlayerPrefsManager;
    // Stored before the switch reads the mode, so setMapInt decides this very run: a value of 4
    // leads to defendTheBase.
    if (needSetMap) {
        P::SetMode(setMapInt);
        engine::LogInfo("SetMode: {}", P::GetMode());
    }
    if (testingGame) {
        // levelNumber 3 activates levels[2]. This path returns without a report and leaves
        // levelToLoad alone.
        ActivateLevel(levelNumber - 1);
        return;
    }
    // The wave and arena starts name the story level last chosen, whatever mode this is.
    const std::string storyLevel = std::to_string(P::GetCurrentLevelOfStoryOne());
    switch (P::GetMode()) {
        case 1: {
            int level = P::GetCurrentLevelOfStoryOne();
            levelToLoad = level;
            // The start is reported only if a level object was activated. A stored level of 2
            // activates levels[2] and reports level_index "3" with the named event
            // "level_start_2".
            if (ActivateLevel(level)) {
                Report("level_start", std::to_string(level + 1),
                       fmt::format("level_start_{}", level));
            }
            break;
        }
        case 3:
            teamBattle->SetActive(true);
            // The index is fixed at "1" here, and the story level goes into the named event: a
            // stored 2 gives "pvp_city_start2".
            Report("pvp_city_start", "1", "pvp_city_start" + storyLevel);
            break;
        case 4:
            defendTheBase->SetActive(true);
            Report("defend_the_base_start", "1", "defend_the_base_start" + storyLevel);
            break;
        case 5:
            zombieMode->SetActive(true);
            Report("zombie_rush_start", "1", "zombie_rush_start" + storyLevel);
            break;
        default:
            // Story two prepares its own level; unknown modes start nothing.
            break;
    }
}

bool LevelLoader::ActivateLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::LogWarning("{}: no level object for level index {} ({} levels)", Describe(), index,
                           levels.size());
        return false;
    }
    levels[static_cast<size_t>(index)]->SetActive(true);
    return true;
}

void LevelLoader::Report(const std::string& eventName, const std::string& levelIndex,
                         const std::string& namedEvent) {
    AnalyticsScript* analytics = AnalyticsScript::instance.Get();
    // Without an analytics instance both events are dropped and the level start goes on.
    if (!analytics) return;
    analytics->AddAnalyticsEvent(eventName, {{"level_index", levelIndex}});
    analytics->AddNamedEvent(namedEvent);
}

}  // namespace game
