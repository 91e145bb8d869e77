#include "game/gameplay/level_loader.h"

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
    if (needSetMap) {
        P::SetMode(setMapInt);
        engine::LogInfo("SetMode: {}", P::GetMode());
    }
    if (testingGame) {
        ActivateLevel(levelNumber - 1);
        return;
    }
    const int mode = P::GetMode();
    const int storyLevel = P::GetCurrentLevelOfStoryOne();
    switch (mode) {
        case 1:
            levelToLoad = storyLevel;
            if (!ActivateLevel(storyLevel)) return;
            break;
        case 3:
            teamBattle->SetActive(true);
            break;
        case 4:
            defendTheBase->SetActive(true);
            break;
        case 5:
            zombieMode->SetActive(true);
            break;
        default:
            // Story two prepares its own level; unknown modes start nothing.
            return;
    }
    if (std::optional<StartReport> report = ReportOf(mode, storyLevel)) Send(*report);
}

std::optional<LevelLoader::StartReport> LevelLoader::ReportOf(int mode, int storyLevel) {
    // The wave and arena starts name the story level last chosen, whatever mode this is.
    const std::string level = std::to_string(storyLevel);
    switch (mode) {
        case 1:
            return StartReport{"level_start", std::to_string(storyLevel + 1),
                               "level_start_" + level};
        case 3:
            return StartReport{"pvp_city_start", "1", "pvp_city_start" + level};
        case 4:
            return StartReport{"defend_the_base_start", "1", "defend_the_base_start" + level};
        case 5:
            return StartReport{"zombie_rush_start", "1", "zombie_rush_start" + level};
        default:
            return std::nullopt;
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

void LevelLoader::Send(const StartReport& report) {
    AnalyticsScript* analytics = AnalyticsScript::instance.Get();
    if (!analytics) return;
    analytics->AddAnalyticsEvent(report.eventName, {{"level_index", report.levelIndex}});
    analytics->AddNamedEvent(report.namedEvent);
}

}  // namespace game
