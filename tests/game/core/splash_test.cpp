/*
 * Runs the real boot scene and checks what start-up leaves behind: stored preferences, the save
 * file, the active scene and the recorded calls to the operating system. The tests about
 * persistence keep an SQLite store in the temporary directory and read it after the world is gone.
 * Others look into the running world, and some change the Splash component between the scene load
 * and the first step, because its start-up work runs in that step.
 */
#include "game/core/splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core_world.h"
#include "engine/audio/audio_system.h"
#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/core/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "first_run_values.h"
#include "game/core/audio_manager.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "temp_dir.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the raw bytes to the end of the file; a file that cannot be opened gives an empty result.
Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<engine::PreferenceStore> PrefsFile(const testing::TempDir& dir) {
    std::string warning;
    auto store = engine::SqlitePreferenceStore::OpenOrRecover(dir / "prefs.sqlite3", &warning);
    // An unexpected warning fails the test, so a store that opened with trouble does not pass for
    // a normal one.
    EXPECT_EQ(warning, "");
    return store;
}

engine::HeadlessOsServices& Os(engine::World& world) {
    // The cast is to a reference, so a world with another kind of services throws std::bad_cast
    // here and no null is passed on.
    return dynamic_cast<engine::HeadlessOsServices&>(world.GetOs());
}

// Boots from the real boot scene and runs the given seconds.
void Boot(testing::CoreWorld& world, double seconds) {
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    world->RunSeconds(seconds);
}

class SplashTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
};

TEST_F(SplashTest, BootOnAnEmptyDataDirEndsInTheMenuWithFirstRunValuesAndADefaultSave) {
    {
        // The world takes over the store, and both are destroyed at the end of this block; the
        // files are compared only after that.
        testing::CoreWorld world(dir.Path(), PrefsFile(dir));
        engine::LogCapture log;
        // Six seconds leave ample room: the menu is expected within about 3.4 seconds of the first
        // step.
        Boot(world, 6);

        EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
        EXPECT_EQ(world->Find("Splash"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading Menu: 0%"));
        // Other subsystems' parts of the scenes are not registered here; the boot flow's are.
        for (const auto& line : log.Entries()) {
            // Only warnings and errors are searched, so ordinary progress lines may mention these
            // names.
            if (line.level < engine::LogLevel::Warning) continue;
            for (const char* mine : {"Splash", "AudioManager", "PlayerData", "GameState"}) {
                EXPECT_EQ(line.text.find(mine), std::string::npos) << line.text;
            }
        }

        // The services of the boot scene live on in the menu.
        ASSERT_TRUE(AudioManager::instance);
        EXPECT_TRUE(AudioManager::instance->backgroundMusicAudioSource->IsPlaying());
        ASSERT_TRUE(PlayerDataController::instance);
        // The controller in the menu must hold default data, matching the default save compared
        // below.
        EXPECT_EQ(PlayerDataController::instance->playerData, PlayerDataSerializeable{});
    }
    // The 100 is the cash a first start hands out.
    EXPECT_EQ(testing::ReadPrefsFile(dir / "prefs.sqlite3"), testing::FirstRunValues(100));
    // Compares byte for byte with a stored reference file, so a change in the encoding fails even
    // if the data would still load.
    EXPECT_EQ(ReadBytes(dir / "GameState.Gd"),
              ReadBytes(std::filesystem::path(DUNMARROW_SOURCE_DIR) /
                        "tests/engine/nrbf/golden/player_data_all_false.bin"));
}

TEST_F(SplashTest, SecondStartKeepsEveryStoredValueButResetsNext) {
    {
        testing::CoreWorld world(dir.Path(), PrefsFile(dir));
        Boot(world, 6);
        PlayerPrefsManager::SetCash(850);
        // A negative count is stored on purpose: the second start must neither clamp nor correct
        // it.
        PlayerPrefsManager::SetGrenadeCount(-2);
        PlayerPrefsManager::SetLevelsOfStory_One(6);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(5);
        PlayerPrefsManager::SetSound(0);
        PlayerPrefsManager::SetNext(3);
    }
    testing::PrefsMap expected = testing::ReadPrefsFile(dir / "prefs.sqlite3");
    ASSERT_EQ(expected["Next"], engine::PreferenceValue(3));
    // Next is the single difference allowed. It was 3 at the end of the first run, so finding 0
    // later proves the second start reset it.
    expected["Next"] = 0;
    {
        testing::CoreWorld world(dir.Path(), PrefsFile(dir));
        Boot(world, 6);
        EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
        EXPECT_FALSE(Os(*world).WasCalled("SetQualityLevel"));  // only a first start applies it
    }
    EXPECT_EQ(testing::ReadPrefsFile(dir / "prefs.sqlite3"), expected);
}

TEST_F(SplashTest, StartUpStepPreparesTheRunAndShowsTheLoadingScreen) {
    testing::CoreWorld world(dir.Path());
    // A scale other than 1 shows that start-up sets it back and does not merely leave a default
    // alone.
    world->GetTime().timeScale = 0.25f;
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    world->Step();

    EXPECT_EQ(world->GetTime().timeScale, 1.0f);
    EXPECT_TRUE(Os(*world).ScreenNeverSleep());
    const auto& calls = Os(*world).Calls();
    // The arguments are recorded as text; this call belongs to a first start, which the empty
    // store makes this one.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        engine::HeadlessOsServices::Call{"SetQualityLevel", "0, false"}),
              calls.end());
    EXPECT_NE(world->Find("AdsManager"), nullptr);
    EXPECT_EQ(PlayerPrefsManager::GetNext(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 100);

    engine::Object* loading = world->Find("Canvas/Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->ActiveSelf());
    // The loading screen is already visible, but its text stays empty and its fill zero because
    // the load has not begun during the delay.
    EXPECT_EQ(world->Find("Canvas/Loading/Percentage")->GetComponent<engine::Text>()->text, "");
    EXPECT_EQ(world->Find("Canvas/Loading/Radial")->GetComponent<engine::Image>()->GetFillAmount(),
              0.0f);

    world->RunSeconds(2.9);  // still inside startDelay
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Boot");
    // Brings the total to 3.4 seconds after the first step, past both the delay and the load.
    world->RunSeconds(0.5);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
}

TEST_F(SplashTest, DeleteAllWhenStartMakesEveryStartAFirstStart) {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    // This store looks as if the game had run before. The first-run value is 3 before and after,
    // so the reset cash, the zero rating and the missing reward key are what prove the wipe.
    store->SetInt("FirstRunVarkel", 3);
    store->SetInt("Cash", 999);
    store->SetInt("RateGame", 3);
    store->SetString("DailyReward.LastClaim", "2024-05-01");
    testing::CoreWorld world(dir.Path(), std::move(store));
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    // Must be set before the first step, since that is when start-up reads it.
    world->Find("Splash")->GetComponent<Splash>()->deleteAllWhenStart = true;
    world->Step();

    EXPECT_EQ(PlayerPrefsManager::GetCash(), 100);
    EXPECT_EQ(PlayerPrefsManager::GetFirstRun(), 3);
    EXPECT_EQ(PlayerPrefsManager::GetRateGame(), 0);
    EXPECT_FALSE(world->GetPrefs().HasKey("DailyReward.LastClaim"));
}

TEST_F(SplashTest, StartingScoreIsTheFirstCash) {
    testing::CoreWorld world(dir.Path());
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    world->Find("Splash")->GetComponent<Splash>()->startingScore = 250;
    world->Step();
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 250);
    EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryOne(), 0);
    // The getter gave 0 although no value is stored, so reading it does not write a default.
    EXPECT_FALSE(world->GetPrefs().HasKey("CurrentLevelOfStoryOne"));
}

TEST_F(SplashTest, GameLinkOpensTheStorePageAndGameQuitEndsTheRun) {
    testing::CoreWorld world(dir.Path());
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    Splash& splash = *world->Find("Splash")->GetComponent<Splash>();
    splash.GameLink();
    EXPECT_EQ(Os(*world).Calls().back(),
              (engine::HeadlessOsServices::Call{
                  "OpenURL", "https://play.google.com/store/apps/details?id=com.dunmarrow.game"}));
    // Opening the store page must leave the game running; only GameQuit asks for the end.
    EXPECT_FALSE(world->QuitRequested());
    splash.GameQuit();
    EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
}  // namespace game
