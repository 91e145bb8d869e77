/*
 * Tests how the level loader picks what to switch on and what it reports to analytics. The first
 * test checks the report as a plain function of mode and story level. The others store
 * preferences, set the loader's fields while its object is inactive, then activate it and look at
 * which contents came on and what was logged.
 */
#include "game/gameplay/level_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/analytics_script.h"
#include "gameplay_world.h"
#include "temp_dir.h"

namespace game {
namespace {

using P = PlayerPrefsManager;
using Report = LevelLoader::StartReport;

// A mode and story level with the report they should give; nullopt means the start is not
// reported.
struct ReportCase {
    int mode;
    int storyLevel;
    std::optional<Report> report;
};

TEST(LevelLoaderReportTest, EachModeReportsItsOwnStart) {
    // Mode 1 reports the level counted from one but names it from zero: level 9 gives "10" and
    // "level_start_9". Modes 3, 4 and 5 report "1" whatever the level, and add the level to the
    // name with no underscore.
    const ReportCase cases[] = {
        {1, 0, Report{"level_start", "1", "level_start_0"}},
        {1, 9, Report{"level_start", "10", "level_start_9"}},
        {3, 4, Report{"pvp_city_start", "1", "pvp_city_start4"}},
        {4, 2, Report{"defend_the_base_start", "1", "defend_the_base_start2"}},
        {5, 0, Report{"zombie_rush_start", "1", "zombie_rush_start0"}},
        {2, 3, std::nullopt},
        {0, 0, std::nullopt},
        {6, 0, std::nullopt},
    };
    for (const ReportCase& c : cases) {
        EXPECT_EQ(LevelLoader::ReportOf(c.mode, c.storyLevel), c.report)
            << "mode " << c.mode << ", level " << c.storyLevel;
    }
}

// The stored preferences and loader fields of one start, with the result they should give.
struct StartCase {
    const char* name;
    int mode;
    int storyLevel;
    bool testingGame;
    // Used when testingGame is set, and counted from one: 3 switches on L2, and 0 matches no
    // level.
    int levelNumber;
    bool needSetMap;
    // Replaces the stored mode when needSetMap is set, and already decides this same start: with
    // mode 1 stored, 4 switches on DefendTheBase.
    int setMapInt;
    // The one object switched on; empty for none.
    std::string active;
    // The analytics line of the start; empty when nothing is reported.
    std::string reported;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLoaderTest : public ::testing::TestWithParam<StartCase> {
  protected:
    LevelLoaderTest() {
        testing::RegisterSceneTypes();
        loaderObject = &world->CreateObject("Loader");
        // Kept inactive so each test can set the fields and preferences first; Run then lets the
        // loader start.
        loaderObject->SetActive(false);
        loader = &loaderObject->AddComponent<LevelLoader>();
        // Five levels, L0 to L4, so a stored story level of 5 lies just outside the list.
        for (int i = 0; i < 5; ++i) loader->levels.emplace_back(&Content("L" + std::to_string(i)));
        loader->teamBattle = &Content("TeamBattle");
        loader->defendTheBase = &Content("DefendTheBase");
        loader->zombieMode = &Content("ZombieMode");
    }

    // Makes an object that starts switched off and is recorded, so whatever Active lists later was
    // switched on by the loader.
    engine::Object& Content(const std::string& name) {
        engine::Object& object = world->CreateObject(name);
        object.SetActive(false);
        contents.push_back(&object);
        return object;
    }

    void Run() {
        loaderObject->SetActive(true);
        world->Step();
    }

    // Returns names in creation order, and all of them, so a second object switched on by mistake
    // also fails the comparison.
    std::vector<std::string> Active() const {
        std::vector<std::string> active;
        for (engine::Object* each : contents) {
            if (each->ActiveSelf()) active.push_back(each->GetName());
        }
        return active;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    engine::Object* loaderObject = nullptr;
    LevelLoader* loader = nullptr;
    std::vector<engine::Object*> contents;
    engine::LogCapture log;
};

TEST_P(LevelLoaderTest, SwitchesOnTheStoredLevelAndReportsIt) {
    const StartCase& c = GetParam();
    // Added here and not in the fixture, because the last test needs a world without analytics.
    world->CreateObject("Analytics").AddComponent<AnalyticsScript>();
    P::SetMode(c.mode);
    P::SetCurrentLevelOfStoryOne(c.storyLevel);
    loader->testingGame = c.testingGame;
    loader->levelNumber = c.levelNumber;
    loader->needSetMap = c.needSetMap;
    loader->setMapInt = c.setMapInt;
    Run();
    EXPECT_EQ(Active(),
              c.active.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.active});
    if (c.reported.empty()) {
        // Every expected analytics line contains this text, so its absence shows that nothing was
        // reported.
        EXPECT_FALSE(log.Contains("level_index"));
    } else {
        // The logged line runs the event, the key and the value together, as in
        // "level_startlevel_index4" for story level 3.
        EXPECT_TRUE(log.Contains(c.reported));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LevelLoaderTest,
    ::testing::Values(
        StartCase{"FirstStoryLevel", 1, 0, false, 0, false, 1, "L0", "level_startlevel_index1"},
        StartCase{"FourthStoryLevel", 1, 3, false, 0, false, 1, "L3", "level_startlevel_index4"},
        StartCase{"StoryLevelOutsideTheScene", 1, 5, false, 0, false, 1, "", ""},
        StartCase{"StoryTwo", 2, 1, false, 0, false, 1, "", ""},
        StartCase{"TeamBattle", 3, 1, false, 0, false, 1, "TeamBattle",
                  "pvp_city_startlevel_index1"},
        StartCase{"DefendTheBase", 4, 1, false, 0, false, 1, "DefendTheBase",
                  "defend_the_base_startlevel_index1"},
        StartCase{"ZombieRush", 5, 1, false, 0, false, 1, "ZombieMode",
                  "zombie_rush_startlevel_index1"},
        StartCase{"UnknownMode", 9, 1, false, 0, false, 1, "", ""},
        StartCase{"TestingIgnoresTheStoredMode", 4, 0, true, 3, false, 1, "L2", ""},
        StartCase{"TestingOutsideTheLevels", 1, 0, true, 0, false, 1, "", ""},
        StartCase{"SetMapChoosesTheModeInTheSameStart", 1, 0, false, 0, true, 4, "DefendTheBase",
                  "defend_the_base_startlevel_index1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture; GetParam must not be called here, as there is no
// parameter.
TEST_F(LevelLoaderTest, SetMapStoresAndLogsTheMode) {
    P::SetMode(1);
    loader->needSetMap = true;
    loader->setMapInt = 4;
    Run();
    // The mode is written back to the preferences, replacing the 1 stored above, so it outlasts
    // this start.
    EXPECT_EQ(P::GetMode(), 4);
    EXPECT_TRUE(log.Contains("SetMode: 4"));
    EXPECT_EQ(loader->levelToLoad, 0);
}

TEST_F(LevelLoaderTest, WithoutAnalyticsTheLevelStillStarts) {
    P::SetMode(1);
    P::SetCurrentLevelOfStoryOne(2);
    Run();
    EXPECT_EQ(Active(), std::vector<std::string>{"L2"});
    // The stored level is used directly as the index, so 2 gives L2. Only the report is lost
    // without analytics.
    EXPECT_EQ(loader->levelToLoad, 2);
    EXPECT_FALSE(log.Contains("level_index"));
}

}  // namespace
}  // namespace game
