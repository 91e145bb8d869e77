/*
 * Opens mission briefings in a BriefingWorld and checks the panels, texts, play button and player
 * spawns that follow. The stored mode, level and bow are written first, because the briefing picks
 * its panel and contents from them when it is shown. In the modes that have a panel, opening the
 * briefing without a cut scene spawns the player at once; with one, the spawn waits for
 * OnClick_PlayButton, reached from the button or from the cut scene's end. Later tests cover
 * repeated showings and stored values or scene links that lead nowhere.
 */
#include "game/gameplay/level_objective_menu_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "briefing_fixture.h"
#include "engine/core/log.h"
#include "engine/reflection/event_list.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"

namespace game {
namespace {

using testing::BriefingWorld;

class LevelObjectiveMenuManagerTest : public ::testing::Test {
  protected:
    // Must run before the briefing opens. Mode 1 is story one, and the level index counts from 0,
    // so Story(1) is the level announced as mission no. 2.
    void Story(int level) {
        PlayerPrefsManager::SetMode(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
    }

    BriefingWorld scene;
};

TEST_F(LevelObjectiveMenuManagerTest, WithoutCutSceneSpawnsAndShowsPlayAsTheBriefingOpens) {
    Story(1);
    scene.World().GetTime().timeScale = 0;  // left frozen by an end screen or the pause menu
    // Registered by hand, so the check below sees the very call that opens the briefing.
    scene.level->SetEnabled(false);
    // With the level component disabled, waking its object opens no briefing. The count is still 0
    // here, so the spawn seen further down belongs to the SetCurrentLevel call.
    scene.levelObject->SetActive(true);
    EXPECT_EQ(scene.PlayersSpawned(), 0);
    scene.hud->SetCurrentLevel(scene.level);

    EXPECT_EQ(scene.World().GetTime().timeScale, 1);
    EXPECT_TRUE(scene.storyPanel->ActiveSelf());
    EXPECT_EQ(scene.levelName->text, "MISSION NO. 2 - The Ashen Road");
    EXPECT_EQ(scene.objective->text, "Reach the mill.");
    EXPECT_EQ(scene.hint->text, "Ride on.");
    EXPECT_TRUE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 1);
    EXPECT_FALSE(scene.cutScene->ActiveSelf());

    // The player was already spawned as the briefing opened, so play has the rest to do: start the
    // game, show the controls and close the briefing. The extra frames below would reveal a second
    // spawn that comes late.
    scene.briefing->OnClick_PlayButton();
    EXPECT_TRUE(Constants::isGameStarted);
    EXPECT_TRUE(scene.controls->ActiveSelf());
    EXPECT_FALSE(scene.briefingObject->ActiveSelf());
    scene.World().RunFrames(2);
    EXPECT_EQ(scene.PlayersSpawned(), 1) << "play spawns nobody more";
}

TEST_F(LevelObjectiveMenuManagerTest, SkippableCutSceneOffersPlayAfterItsSkipTimeOfGameTime) {
    Story(0);
    scene.level->haveCutScene = true;
    scene.level->cutSceneSkipTime = 4;
    scene.ShowBriefing();
    EXPECT_TRUE(scene.briefingObject->ActiveSelf());
    EXPECT_FALSE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 0);
    EXPECT_TRUE(scene.cutScene->ActiveSelf());

    scene.World().RunFrames(BriefingWorld::Frames(2));
    // Paused time does not count towards the skip time.
    scene.World().GetTime().timeScale = 0;
    scene.World().RunFrames(BriefingWorld::Frames(10));
    scene.World().GetTime().timeScale = 1;
    // Game time so far is 2 s, since the 10 s at time scale 0 add nothing. Stopping two frames
    // short of another 2 s leaves the total just under the 4 s skip time, and the next two frames
    // reach it.
    scene.World().RunFrames(BriefingWorld::Frames(2) - 2);
    EXPECT_FALSE(scene.storyPlay->ActiveSelf());
    scene.World().RunFrames(2);
    EXPECT_TRUE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 0);

    scene.briefing->OnClick_PlayButton();
    EXPECT_FALSE(scene.cutScene->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 1);
    EXPECT_TRUE(Constants::isGameStarted);
}

TEST_F(LevelObjectiveMenuManagerTest, MustWatchCutSceneNeverShowsPlayAndItsEndStartsTheGame) {
    Story(2);
    scene.level->haveCutScene = true;
    scene.level->mustWatch = true;
    scene.ShowBriefing();
    // Half a minute of game time must not bring up the button, the player or the game start: with
    // mustWatch set, it takes the hand-over below to move things on.
    scene.World().RunFrames(BriefingWorld::Frames(30));
    EXPECT_FALSE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 0);
    EXPECT_FALSE(Constants::isGameStarted);

    // The cut scene's end is bound to the briefing's play operation in the scene.
    engine::EventList handOver;
    // The call is bound by method name as a string, so renaming OnClick_PlayButton without keeping
    // that name reachable breaks the hand-over without a compile error.
    handOver.calls.push_back({scene.briefingObject, "OnClick_PlayButton", {}});
    handOver.Invoke();
    EXPECT_TRUE(Constants::isGameStarted);
    EXPECT_EQ(scene.PlayersSpawned(), 1);
    EXPECT_FALSE(scene.cutScene->ActiveSelf());
    EXPECT_FALSE(scene.storyPlay->ActiveSelf());
}

TEST_F(LevelObjectiveMenuManagerTest, DefendTheBaseShowsTheChosenBowAndItsOwnPlayButton) {
    PlayerPrefsManager::SetMode(4);
    PlayerPrefsManager::SetCurrentlySelectedBow(2);
    scene.ShowBriefing();
    EXPECT_FALSE(scene.storyPanel->ActiveSelf());
    EXPECT_TRUE(scene.defendPanel->ActiveSelf());
    // The stored bow index picks one picture out of six: with 2 stored, image 2 is shown and
    // images 0, 1, 3, 4 and 5 are hidden.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(scene.briefing->defendBaseWeaponImages[i]->ActiveSelf(), i == 2) << i;
    }
    EXPECT_EQ(scene.defendText->endValue, "Hold the gate against every wave.");
    EXPECT_TRUE(scene.defendText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scene.defendPlay->ActiveSelf());
    EXPECT_FALSE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 1);

    // The tween types the objective out in game time.
    scene.World().RunFrames(BriefingWorld::Frames(5));
    EXPECT_EQ(scene.defendText->Label().text, "Hold the gate against every wave.");
}

TEST_F(LevelObjectiveMenuManagerTest, ZombieRushPlaysItsOwnTextAndShowsItsPlayButton) {
    PlayerPrefsManager::SetMode(5);
    scene.ShowBriefing();
    EXPECT_TRUE(scene.zombiePanel->ActiveSelf());
    EXPECT_TRUE(scene.zombieText->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.zombieText->endValue, "Survive the horde.") << "the scene's string stays";
    EXPECT_TRUE(scene.zombiePlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 1);
}

TEST_F(LevelObjectiveMenuManagerTest, TeamBattleAndUnknownModesShowNothingAndSpawnNobody) {
    for (int mode : {3, 0, 9}) {
        // A fresh world for each mode keeps the spawn count and panel states of one case out of
        // the next.
        BriefingWorld fresh;
        PlayerPrefsManager::SetMode(mode);
        // Shown beforehand, so the check proves that the briefing hides this panel even when the
        // mode has nothing to show.
        fresh.storyPanel->SetActive(true);
        fresh.ShowBriefing();
        EXPECT_FALSE(fresh.storyPanel->ActiveSelf()) << mode;
        EXPECT_FALSE(fresh.defendPanel->ActiveSelf()) << mode;
        EXPECT_FALSE(fresh.zombiePanel->ActiveSelf()) << mode;
        EXPECT_FALSE(fresh.storyPlay->ActiveSelf()) << mode;
        EXPECT_EQ(fresh.PlayersSpawned(), 0) << mode;
    }
}

TEST_F(LevelObjectiveMenuManagerTest, StoryTwoReadsItsOwnTables) {
    PlayerPrefsManager::SetMode(2);
    PlayerPrefsManager::SetCurrentLevelOfStoryTwo(0);
    scene.ShowBriefing();
    EXPECT_EQ(scene.levelName->text, "MISSION NO. 1 - Embers");
    EXPECT_EQ(scene.objective->text, "Burn the banners.");
    EXPECT_EQ(scene.hint->text, "Stay in the smoke.");
    EXPECT_TRUE(scene.storyPlay->ActiveSelf());
}

TEST_F(LevelObjectiveMenuManagerTest, EachShowingRunsTheBriefingAgain) {
    Story(0);
    scene.ShowBriefing();
    scene.briefing->OnClick_PlayButton();
    EXPECT_EQ(scene.PlayersSpawned(), 1);

    // Shown anew (a respawn): the whole sequence again, and so another spawn without a cut scene.
    scene.hud->ShowRespawnMenu();
    EXPECT_TRUE(scene.storyPanel->ActiveSelf());
    EXPECT_TRUE(scene.storyPlay->ActiveSelf());
    EXPECT_EQ(scene.PlayersSpawned(), 2);
}

TEST_F(LevelObjectiveMenuManagerTest, HidingTheMenusLeavesTheWavePanelsAsTheyAre) {
    scene.storyPanel->SetActive(true);
    scene.defendPanel->SetActive(true);
    scene.zombiePanel->SetActive(true);
    scene.briefing->HideAllObjectiveMenus();
    EXPECT_FALSE(scene.storyPanel->ActiveSelf());
    EXPECT_TRUE(scene.defendPanel->ActiveSelf());
    EXPECT_TRUE(scene.zombiePanel->ActiveSelf());
}

TEST_F(LevelObjectiveMenuManagerTest, StoredIndexesWithoutDataAreLoggedAndPlayIsStillOffered) {
    struct Case {
        int mode;
        int level;
        int bow;
        engine::Object* BriefingWorld::*button;
    };
    const std::vector<Case> cases = {
        {1, 7, 0, &BriefingWorld::storyPlay},  // a level beyond the tables
        {1, -1, 0, &BriefingWorld::storyPlay},
        {4, 0, 6, &BriefingWorld::defendPlay},  // a bow model without a picture
        {4, 0, -2, &BriefingWorld::defendPlay},
    };
    for (const Case& c : cases) {
        BriefingWorld fresh;
        engine::LogCapture log;
        PlayerPrefsManager::SetMode(c.mode);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.level);
        PlayerPrefsManager::SetCurrentlySelectedBow(c.bow);
        fresh.ShowBriefing();
        EXPECT_TRUE((fresh.*c.button)->ActiveSelf()) << c.mode << " " << c.level << " " << c.bow;
        EXPECT_EQ(fresh.PlayersSpawned(), 1);
        // A bad story level costs three errors, as many as the story panel has texts (name,
        // objective, hint); a bad bow index costs one. The log capture starts after the world is
        // built, so setup messages do not count.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.mode == 1 ? 3 : 1);
        EXPECT_EQ(fresh.objective->text, "");
    }
}

TEST_F(LevelObjectiveMenuManagerTest, ABriefingWithoutItsPlayButtonSaysSoAndStillSpawns) {
    Story(0);
    // Only the briefing's link to the button is cut. The missing button must be reported and must
    // not keep the spawn from happening.
    scene.briefing->playButton = nullptr;
    engine::LogCapture log;
    scene.ShowBriefing();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no play button to show"));
    EXPECT_EQ(scene.PlayersSpawned(), 1);
}

}  // namespace
}  // namespace game
