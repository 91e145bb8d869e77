/*
 * Drives the end-of-level screen through its outcomes: story win, wave result, failure, skipping a
 * level and leaving. A test stores progress and cash in the preferences, sets the static result
 * flags and then calls Show(), because the screen reads both at the moment it is activated.
 * Showing it freezes time, pays and unlocks, picks a panel and clears the flags, so a second
 * showing needs its flags set afresh. The results are read back from preferences, panel states,
 * tween values, started sounds and the log.
 */
#include "game/gameplay/game_over_menu_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/analytics_script.h"
#include "game/gameplay/defend_base_manager.h"
#include "game_over_screen.h"

namespace game::testing {
namespace {

using Prefs = PlayerPrefsManager;

// Sets the flags of a won story level; mode 1 is story one and mode 2 is story two. Call it before
// Show(), which consumes the flags.
void StoryWin(int mode = 1) {
    Prefs::SetMode(mode);
    Constants::isGameStarted = true;
    Constants::isLevelMode = true;
    Constants::isPlayerWin = true;
}

// Raises exactly one of the two loss flags: isTimeOver for a timeout, isGameOver for a death.
// isPlayerWin is left alone and relies on the fixture having cleared it.
void StoryLoss(bool timeOver) {
    Prefs::SetMode(1);
    Constants::isGameStarted = true;
    Constants::isGameOver = !timeOver;
    Constants::isTimeOver = timeOver;
}

// ---- Player level ----------------------------------------------------------------------------

struct LevelCase {
    int experience;
    int playerLevel;
};

class PlayerLevelTest : public ::testing::TestWithParam<LevelCase> {};

// The lookup matches totals exactly instead of by range: 100 gives level 1, but 99 and 101 both
// give 0, which stands for no level reached. 1400 and 1700 both map to level 6.
TEST_P(PlayerLevelTest, OnlyExactThresholdsGiveALevel) {
    EXPECT_EQ(GameOverMenuManager::PlayerLevelAt(GetParam().experience), GetParam().playerLevel);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, PlayerLevelTest,
                         ::testing::Values(LevelCase{0, 0}, LevelCase{99, 0}, LevelCase{100, 1},
                                           LevelCase{101, 0}, LevelCase{300, 2}, LevelCase{500, 3},
                                           LevelCase{800, 4}, LevelCase{1100, 5},
                                           LevelCase{1400, 6}, LevelCase{1500, 0},
                                           LevelCase{1700, 6}, LevelCase{2000, 7},
                                           LevelCase{2300, 8}, LevelCase{2600, 9},
                                           LevelCase{3000, 10}, LevelCase{3100, 0}));

// A win adds the 100 experience set in the fixture. 1300 becomes 1400, which is the threshold of
// level 6; the next win makes 1500, which matches no threshold, so the stored level must stay 6
// rather than drop to 0.
TEST_F(GameOverTest, AWinReachingAThresholdStoresTheLevelAndTheNextWinDoesNot) {
    Prefs::SetExperience(1300);
    Prefs::SetCurrentLevelOfStoryOne(3);
    Prefs::SetLevelsOfStory_One(4);
    StoryWin();
    Show();
    EXPECT_EQ(Prefs::GetExperience(), 1400);
    EXPECT_EQ(Prefs::GetCurrentPlayerLevel(), 6);
    EXPECT_EQ(Prefs::GetShowLevelUpMenu(), 3);

    // The menu shows the popup and clears the flag before the next level ends.
    Prefs::SetShowLevelUpMenu(0);
    // The work happens on activation, so the screen has to be switched off before Show() can
    // trigger it again.
    Get("Hud/GameOver").SetActive(false);
    StoryWin();
    Show();
    EXPECT_EQ(Prefs::GetExperience(), 1500);
    EXPECT_EQ(Prefs::GetCurrentPlayerLevel(), 6);
    EXPECT_EQ(Prefs::GetShowLevelUpMenu(), 0);
}

// The threshold check also runs after a loss. The total stays at 300, which still matches level 2,
// so the level-up flag is raised again although nothing was gained.
TEST_F(GameOverTest, ALossAtAThresholdSetsThatLevelAgainWithoutExperience) {
    Prefs::SetExperience(300);
    Prefs::SetCurrentPlayerLevel(2);
    StoryLoss(false);
    Show();
    EXPECT_EQ(Prefs::GetExperience(), 300);
    EXPECT_EQ(Prefs::GetCurrentPlayerLevel(), 2);
    EXPECT_EQ(Prefs::GetShowLevelUpMenu(), 3);
}

// ---- Story victory ---------------------------------------------------------------------------

TEST_F(GameOverTest, AStoryWinFreezesPaysReportsAndClearsTheFlags) {
    Prefs::SetCash(1000);
    Prefs::SetCurrentLevelOfStoryOne(5);
    Prefs::SetLevelsOfStory_One(6);
    StoryWin();
    Show();

    // The screen stops game time, which is why its tweens have to ignore the time scale.
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Voices(kCoinClip), 1);
    EXPECT_EQ(Voices(kLevelCompleteClip), 1);
    EXPECT_TRUE(Shown("Hud/GameOver/CollectReward"));
    EXPECT_FALSE(Shown("Hud/GameOver/Victory"));
    EXPECT_FALSE(Shown("Hud/GameOver/Failed"));

    // The amount paid now is shown on the collect panel and as the victory panel's reward.
    int paid = Prefs::GetCash() - 1000;
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 199);
    EXPECT_EQ(TextAt("Hud/GameOver/CollectReward/Amount"), std::to_string(paid));
    // The victory panel is still hidden and its tweens have not written their texts, so the target
    // values are checked instead.
    EXPECT_EQ(TweenAt("Hud/GameOver/Victory/Reward").endValue, std::to_string(paid));
    EXPECT_EQ(TweenAt("Hud/GameOver/Victory/Current").endValue, "1000");
    EXPECT_EQ(TweenAt("Hud/GameOver/Victory/Total").endValue, std::to_string(1000 + paid));
    EXPECT_FALSE(Get("Hud/GameOver/Victory/Headshots").ActiveSelf());
    EXPECT_FALSE(Get("Hud/GameOver/Victory/EnemyKilled").ActiveSelf());

    // What the double reward would pay: the level's own cash and up to 49 more.
    EXPECT_GE(screen->rewardCash, 450);
    EXPECT_LE(screen->rewardCash, 499);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 7);
    // Levels are stored from zero but reported from one, so level 5 is logged as 6.
    EXPECT_TRUE(log.Contains("level_completelevel_index6"));
    EXPECT_TRUE(Get("Hud/GameOver/Victory/Next").ActiveSelf());
    EXPECT_FALSE(Get("Hud/GameOver/Victory/Home").ActiveSelf());

    EXPECT_FALSE(Constants::isPlayerWin || Constants::isLevelMode || Constants::isGameStarted);
}

// level is the zero-based level just won; reached and reachedAfter are the stored progress before
// and after the win.
struct UnlockCase {
    int level;
    int reached;
    int reachedAfter;
};

class StoryUnlockTest : public GameOverTest, public ::testing::WithParamInterface<UnlockCase> {};

// The newest level is the one where reached equals level + 1. Winning level 5 with 6 reached moves
// progress to 7, while winning it with 7 reached is a replay and changes nothing.
TEST_P(StoryUnlockTest, OnlyTheNewestLevelUnlocksTheNext) {
    const UnlockCase& c = GetParam();
    Prefs::SetCurrentLevelOfStoryOne(c.level);
    Prefs::SetLevelsOfStory_One(c.reached);
    StoryWin();
    Show();
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), c.reachedAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryUnlockTest,
                         ::testing::Values(UnlockCase{5, 6, 7},  // the newest level
                                           UnlockCase{5, 7, 7},  // won again later
                                           UnlockCase{0, 1, 2}, UnlockCase{2, 9, 9}));

// Index 19 is the last of the 20 levels in the table. Progress still rises to 21, one past the
// number of levels, so code that reads it must not take it for a valid level number.
TEST_F(GameOverTest, TheLastStoryLevelOffersHomeInsteadOfNext) {
    Prefs::SetCurrentLevelOfStoryOne(19);
    Prefs::SetLevelsOfStory_One(20);
    StoryWin();
    Show();
    EXPECT_FALSE(Get("Hud/GameOver/Victory/Next").ActiveSelf());
    EXPECT_TRUE(Get("Hud/GameOver/Victory/Home").ActiveSelf());
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 21);
}

TEST_F(GameOverTest, AStoryTwoWinUsesItsOwnTableProgressAndEvents) {
    // Story one is given a position where a win would also unlock, so a mix-up of the two stories
    // would show as progress 6 instead of 5.
    Prefs::SetCurrentLevelOfStoryOne(4);
    Prefs::SetLevelsOfStory_One(5);
    Prefs::SetCurrentLevelOfStoryTwo(1);
    Prefs::SetLevelsOfStory_Two(2);
    // Story two leaves the next and home buttons as they are.
    screen->homeButton->SetActive(true);
    StoryWin(2);
    Show();
    // Story two's table gives level 1 a value of 1000 + 100 * 1 = 1100, again with up to 49 added.
    EXPECT_GE(screen->rewardCash, 1100);
    EXPECT_LE(screen->rewardCash, 1149);
    EXPECT_EQ(Prefs::GetLevelsOfStory_Two(), 3);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 5);
    EXPECT_TRUE(log.Contains("level_complete_2level_index2"));
    EXPECT_TRUE(Get("Hud/GameOver/Victory/Next").ActiveSelf());
    EXPECT_TRUE(Get("Hud/GameOver/Victory/Home").ActiveSelf());
}

TEST_F(GameOverTest, ALevelMissingFromTheCashTableStillUnlocksAndClearsTheFlags) {
    // The HUD shares this data object, so cutting the table to entries 0 to 2 puts level 8 out of
    // its range. The level's cash then counts as 0 and just the random 0 to 49 remains.
    data->levelCash_StoryOne.resize(3);
    Prefs::SetCurrentLevelOfStoryOne(8);
    Prefs::SetLevelsOfStory_One(9);
    StoryWin();
    Show();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "levelCash_StoryOne has no entry for level 8"));
    EXPECT_GE(screen->rewardCash, 0);
    EXPECT_LE(screen->rewardCash, 49);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 10);
    EXPECT_FALSE(Constants::isPlayerWin);
}

TEST_F(GameOverTest, WithoutAnalyticsTheResultIsStillPaidAndUnlocked) {
    // The result must not depend on the analytics object: with no instance the event is left out,
    // but payment and unlocking go on.
    AnalyticsScript::instance = nullptr;
    Prefs::SetCurrentLevelOfStoryOne(5);
    Prefs::SetLevelsOfStory_One(6);
    StoryWin();
    Show();
    EXPECT_FALSE(log.Contains("level_complete"));
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 7);
    EXPECT_GE(Prefs::GetCash(), 100);
}

// ---- Collecting the reward -------------------------------------------------------------------

TEST_F(GameOverTest, CollectingAfterTheTutorialLevelOpensTheTutorialPanel) {
    // Level index 0 is the tutorial. Collecting its reward opens a panel of its own and stores 3
    // for both the tutorial and the auto-fire preference.
    Prefs::SetCurrentLevelOfStoryOne(0);
    StoryWin();
    Show();
    screen->OnClick_CollectReward();
    EXPECT_FALSE(Shown("Hud/GameOver/CollectReward"));
    EXPECT_TRUE(Shown("Hud/GameOver/TutorialVictory"));
    EXPECT_FALSE(Shown("Hud/GameOver/Victory"));
    EXPECT_EQ(Prefs::GetTutorials(), 3);
    EXPECT_EQ(Prefs::GetAutoFireMode(), 3);
    EXPECT_EQ(Voices(kClickClip), 1);
}

TEST_F(GameOverTest, CollectingLaterOpensTheVictoryPanelWithTheCountedCash) {
    Prefs::SetCash(250);
    Prefs::SetCurrentLevelOfStoryOne(3);
    StoryWin();
    Show();
    // Taken before collecting, since the cash was already paid when the screen appeared; the click
    // just moves on to the next panel.
    int paid = Prefs::GetCash() - 250;
    screen->OnClick_CollectReward();
    EXPECT_TRUE(Shown("Hud/GameOver/Victory"));
    EXPECT_FALSE(Shown("Hud/GameOver/TutorialVictory"));
    // Stays 0 because the tutorial preference is written after level 0 and not after level 3.
    EXPECT_EQ(Prefs::GetTutorials(), 0);
    EXPECT_EQ(TextAt("Hud/GameOver/Victory/Reward"), "Reward : " + std::to_string(paid));
    EXPECT_EQ(TextAt("Hud/GameOver/Victory/Current"), "Current : 250");
    EXPECT_EQ(TextAt("Hud/GameOver/Victory/Total"), "Total : " + std::to_string(250 + paid));
}

TEST_F(GameOverTest, TheRatingPromptComesWithEveryThirdCollectedReward) {
    Prefs::SetCurrentLevelOfStoryOne(3);
    std::string shownAt;
    for (int reward = 1; reward <= 6; ++reward) {
        // Hidden before each click, so a prompt left over from an earlier reward is not counted
        // again.
        screen->RateUsMenu->SetActive(false);
        screen->OnClick_CollectReward();
        if (screen->RateUsMenu->ActiveSelf()) shownAt += std::to_string(reward);
    }
    // The string gathers the numbers of the rewards that brought the prompt, so "36" means the
    // third and the sixth and none between.
    EXPECT_EQ(shownAt, "36");
}

TEST_F(GameOverTest, TheRatingPromptNeverComesOnceThePlayerHasRated) {
    Prefs::SetRateGame(3);
    Prefs::SetCurrentLevelOfStoryOne(3);
    for (int reward = 1; reward <= 6; ++reward) screen->OnClick_CollectReward();
    EXPECT_FALSE(screen->RateUsMenu->ActiveSelf());
    // The counter starts at 1 in the fixture and goes up with each collected reward even when the
    // prompt is held back: 1 + 6 = 7.
    EXPECT_EQ(GameOverMenuManager::rateScreenCounter, 7);
}

// ---- Wave result -----------------------------------------------------------------------------

TEST_F(GameOverTest, AWaveGamePaysForEachKillAndShowsFourLines) {
    auto& waves = Get("Hud").AddComponent<DefendBaseManager>();
    // Each kill pays 25 cash here: 12 kills make 300, and 40 + 300 gives the total of 340.
    waves.enemiesKilledCounter = 12;
    Prefs::SetCash(40);
    Prefs::SetMode(4);
    Prefs::SetCurrentLevelOfStoryOne(2);
    Constants::isDefendBaseMode = true;
    Constants::isPlayerWin = true;
    Show();

    EXPECT_EQ(Prefs::GetCash(), 340);
    EXPECT_TRUE(Shown("Hud/GameOver/WaveResult"));
    EXPECT_EQ(TextAt("Hud/GameOver/WaveResult/EnemyKilled"), "EnemyKilled : 12");
    EXPECT_EQ(TextAt("Hud/GameOver/WaveResult/Reward"), "Reward : 300");
    EXPECT_EQ(TextAt("Hud/GameOver/WaveResult/Current"), "Current : 40");
    EXPECT_EQ(TextAt("Hud/GameOver/WaveResult/Total"), "Total : 340");
    // The fixture creates the four lines hidden, so a visible one shows that the screen has
    // revealed it.
    EXPECT_TRUE(Shown("Hud/GameOver/WaveResult/Total"));
    EXPECT_TRUE(log.Contains("rewardCash: 300"));
    EXPECT_TRUE(log.Contains("defend_the_base_completedlevel_index1"));
    EXPECT_EQ(Prefs::GetExperience(), 100);
    EXPECT_FALSE(Constants::isDefendBaseMode);
}

// The kill count comes from the manager component. Without one the count is taken as 0, nothing is
// paid and a warning is logged, but the result panel is still filled in.
TEST_F(GameOverTest, AWaveGameWithoutItsManagerPaysNothingAndSaysSo) {
    Prefs::SetCash(40);
    Prefs::SetMode(5);
    Constants::isDefendBaseMode = true;
    Constants::isPlayerWin = true;
    Show();
    EXPECT_EQ(Prefs::GetCash(), 40);
    EXPECT_EQ(TextAt("Hud/GameOver/WaveResult/EnemyKilled"), "EnemyKilled : 0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a DefendBaseManager"));
}

// A win with none of the known mode flags freezes the game and opens no panel. The flags must be
// cleared all the same, or they would leak into the next result.
TEST_F(GameOverTest, AWinOfNoKnownKindShowsNoViewButStillClearsTheFlags) {
    Constants::isPlayerWin = true;
    Constants::isPvPMode = true;
    Show();
    EXPECT_EQ(TimeScale(), 0);
    for (const char* panel : {"CollectReward", "Victory", "WaveResult", "Failed"}) {
        EXPECT_FALSE(Shown(std::string("Hud/GameOver/") + panel)) << panel;
    }
    EXPECT_FALSE(Constants::isPlayerWin || Constants::isPvPMode);
}

// ---- Failure ---------------------------------------------------------------------------------

TEST_F(GameOverTest, ATimeOutGivesItsReasonOnTheFailurePanel) {
    Prefs::SetCash(75);
    Prefs::SetCurrentLevelOfStoryOne(4);
    // With level 4 the reported index is 5, and a loss leaves the cash at 75.
    StoryLoss(true);
    Show();
    EXPECT_TRUE(Shown("Hud/GameOver/Failed"));
    EXPECT_TRUE(Shown("Hud/GameOver/Failed/Reason"));
    EXPECT_EQ(TextAt("Hud/GameOver/Failed/Reason"), "TIME OVER !");
    EXPECT_EQ(TextAt("Hud/GameOver/Failed/Cash"), "Cash : 75");
    // These lines start hidden in the fixture. They are checked after the text reads above, which
    // run enough frames for the panel to reveal them.
    EXPECT_TRUE(Shown("Hud/GameOver/Failed/Reward"));
    EXPECT_TRUE(Shown("Hud/GameOver/Failed/KillBonus"));
    EXPECT_TRUE(log.Contains("level_faillevel_index5"));
    EXPECT_EQ(Prefs::GetCash(), 75);
    EXPECT_FALSE(Constants::isTimeOver);
}

TEST_F(GameOverTest, ADeathGivesNoReason) {
    StoryLoss(false);
    Show();
    EXPECT_TRUE(Shown("Hud/GameOver/Failed"));
    EXPECT_FALSE(Shown("Hud/GameOver/Failed/Reason"));
    EXPECT_FALSE(Constants::isGameOver);
}

// The first showing cleared the win flags, and with no win flag set the screen falls through to
// the failure panel.
TEST_F(GameOverTest, AShowingAfterTheFlagsWereClearedIsAFailure) {
    StoryWin();
    Show();
    Get("Hud/GameOver").SetActive(false);
    Show();
    EXPECT_TRUE(Shown("Hud/GameOver/Failed"));
}

// sceneState is the button's state before the screen opens and shown is the state expected
// afterwards. Setting them apart tells a button that was switched from one that was left alone.
struct SkipCase {
    const char* name;
    int mode;
    int cash;
    int level;
    int reached;
    bool sceneState;
    bool shown;
};

class SkipButtonTest : public GameOverTest, public ::testing::WithParamInterface<SkipCase> {};

// The skip is offered when cash is at least the price of 500 and the level is the newest, with
// reached equal to level + 1. Both stories get the same progress, so the mode alone decides which
// of them is read.
TEST_P(SkipButtonTest, IsOfferedForTheNewestLevelWhenTheCashCoversIt) {
    const SkipCase& c = GetParam();
    Prefs::SetMode(c.mode);
    Prefs::SetCash(c.cash);
    Prefs::SetCurrentLevelOfStoryOne(c.level);
    Prefs::SetLevelsOfStory_One(c.reached);
    Prefs::SetCurrentLevelOfStoryTwo(c.level);
    Prefs::SetLevelsOfStory_Two(c.reached);
    screen->skipButton->SetActive(c.sceneState);
    Show();
    EXPECT_EQ(screen->skipButton->ActiveSelf(), c.shown);
}

// In the story cases the button starts opposite to the expected state, so a screen that never
// touched it would fail. In the wave cases it starts as expected, because the screen leaves it as
// it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipButtonTest,
    ::testing::Values(SkipCase{"ExactPrice", 1, 500, 4, 5, false, true},
                      SkipCase{"ShortOfThePrice", 1, 499, 4, 5, true, false},
                      SkipCase{"AnOlderLevel", 1, 900, 2, 5, true, false},
                      SkipCase{"StoryTwo", 2, 600, 1, 2, false, true},
                      SkipCase{"StoryTwoOlderLevel", 2, 600, 0, 2, true, false},
                      SkipCase{"WaveModeKeepsSceneStateShown", 4, 900, 4, 5, true, true},
                      SkipCase{"WaveModeKeepsSceneStateHidden", 4, 900, 4, 5, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverTest, SkippingWithExactlyThePriceUnlocksAndOpensLevelSelection) {
    Prefs::SetMode(1);
    Prefs::SetCash(500);
    Prefs::SetCurrentLevelOfStoryOne(4);
    Prefs::SetLevelsOfStory_One(5);
    Show();
    ASSERT_TRUE(screen->skipButton->ActiveSelf());
    // Discards the load lines logged so far, so the check at the end sees just the load started by
    // the skip.
    SceneLoading();

    screen->OnClick_ShowSkipMenu();
    EXPECT_TRUE(Shown("Hud/GameOver/SkipPopup"));
    EXPECT_EQ(Get("Hud/GameOver/SkipPopup/Message").GetComponent<engine::Text>()->text,
              "Pay 500 cash to skip this level and open the next one?");
    screen->OnClick_YesSkip();
    EXPECT_FALSE(Shown("Hud/GameOver/SkipPopup"));
    // A price equal to the cash is allowed: 500 - 500 leaves 0. The skip also raises progress from
    // 5 to 6 and sets time running again before the menu loads.
    EXPECT_EQ(Prefs::GetCash(), 0);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 6);
    EXPECT_EQ(Prefs::GetNext(), 3);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(SceneLoading(), "Menu");
}

TEST_F(GameOverTest, NoSkipOnlyClosesThePopup) {
    Prefs::SetCash(800);
    screen->OnClick_ShowSkipMenu();
    screen->OnClick_NoSkip();
    EXPECT_FALSE(Shown("Hud/GameOver/SkipPopup"));
    EXPECT_EQ(Prefs::GetCash(), 800);
    // One click sound for opening the popup and one for closing it.
    EXPECT_EQ(Voices(kClickClip), 2);
}

// Calls the confirm handler directly with 120 cash against a price of 500. The handler checks the
// cash itself and does not rely on the button having been hidden, so cash, progress and scene stay
// as they were.
TEST_F(GameOverTest, AStaleSkipWithoutTheCashLeavesNoDebt) {
    Prefs::SetMode(1);
    Prefs::SetCash(120);
    Prefs::SetCurrentLevelOfStoryOne(4);
    Prefs::SetLevelsOfStory_One(5);
    SceneLoading();
    screen->OnClick_YesSkip();
    EXPECT_EQ(Prefs::GetCash(), 120);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 5);
    EXPECT_EQ(SceneLoading(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing skipped"));
}

// ---- Leaving ---------------------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    void (GameOverMenuManager::*button)();
    int mode;
    int next;
    const char* scene;
    int levelAfter;
};

class LeaveTest : public GameOverTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, EachButtonRoutesThroughNextAtNormalSpeed) {
    const LeaveCase& c = GetParam();
    Prefs::SetMode(c.mode);
    Prefs::SetCurrentLevelOfStoryOne(6);
    Prefs::SetCurrentLevelOfStoryTwo(6);
    StoryWin(c.mode);
    Show();
    // Time must be frozen at this point, otherwise the check for normal speed below would prove
    // nothing.
    ASSERT_EQ(TimeScale(), 0);
    SceneLoading();
    int clicks = Voices(kClickClip);

    (screen->*c.button)();
    EXPECT_EQ(Prefs::GetNext(), c.next);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(Voices(kClickClip), clicks + 1);
    EXPECT_EQ(SceneLoading(), c.scene);
    // Story two has its own level counter; the other modes in the table are checked against story
    // one's.
    int level =
        c.mode == 2 ? Prefs::GetCurrentLevelOfStoryTwo() : Prefs::GetCurrentLevelOfStoryOne();
    EXPECT_EQ(level, c.levelAfter);
}

// Next is the handler that moves the level from 6 to 7, and it reloads the gameplay scene. The
// others load the menu and differ in the next value: a retry leaves 3 in story one but 4 in story
// two and wave mode, Menu leaves 0 and Weapons 2.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(
        LeaveCase{"NextStoryOne", &GameOverMenuManager::OnClick_Next, 1, 1, "StoryOne_Levels", 7},
        LeaveCase{"NextStoryTwo", &GameOverMenuManager::OnClick_Next, 2, 1, "StoryOne_Levels", 7},
        LeaveCase{"RetryStory", &GameOverMenuManager::OnClick_Retry, 1, 3, "Menu", 6},
        LeaveCase{"RetryStoryTwo", &GameOverMenuManager::OnClick_Retry, 2, 4, "Menu", 6},
        LeaveCase{"RetryWaves", &GameOverMenuManager::OnClick_Retry, 4, 4, "Menu", 6},
        LeaveCase{"Menu", &GameOverMenuManager::OnClick_Menu, 1, 0, "Menu", 6},
        LeaveCase{"Weapons", &GameOverMenuManager::OnClick_Weapons, 1, 2, "Menu", 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
