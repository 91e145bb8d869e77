// The level flow on the real gameplay scenes: starting, the level clock, the end screen's delay,
// pause, and leaving the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_popup.h"
#include "game/gameplay/pause_menu_manager.h"
#include "gameplay_world.h"

namespace game {
namespace {

using P = PlayerPrefsManager;

constexpr const char* kStoryOne = "StoryOne_Levels";
constexpr const char* kGameOver = "HudCanvas/GameOver";
constexpr const char* kPauseMenu = "HudCanvas/PauseMenu";

// Adds a timed start and the pause menu to the gameplay fixture. The parameterised suites below
// derive from it, so they share the same steps: arrive, adjust the level, start.
class HudFlowTest : public testing::GameplayTest {
  protected:
    // A story level on foot with a countdown of `seconds`.
    void PlayTimed(float seconds, const char* scene = kStoryOne, int mode = 1) {
        Arrive(scene, mode, 1);
        // The mode and limit are changed between arriving and starting, so the clock runs with the
        // test's values and not the scene's.
        Level().levelMode = LevelMode::Timed;
        Level().time = seconds;
        StartGame();
    }
    PauseMenuManager& Pause() { return *Get(kPauseMenu).GetComponent<PauseMenuManager>(); }
    float TimeScale() { return world->GetTime().timeScale; }
};

TEST_F(HudFlowTest, TheLevelRegistersAndTheBriefingShows) {
    Arrive(kStoryOne, 1, 1);
    EXPECT_EQ(Hud().currentlyActiveLevel.Get(), LevelManager::instance.Get());
    // The stored level counts from zero while the scene's names count from one, so level 1 is
    // Level02.
    EXPECT_EQ(&Level().GetGameObject(), &Get("Levels/Level02"));
    EXPECT_TRUE(Shown("HudCanvas/Briefing"));
    EXPECT_FALSE(Shown("HudCanvas/PlayerControls"));
    EXPECT_FALSE(Shown("HudCanvas/Timer"));
}

TEST_F(HudFlowTest, StartingShowsTheControlsAndTimerAndTellsSubscribersOnce) {
    Arrive(kStoryOne, 1, 1);
    int started = 0;
    // The event is static and the callback holds a reference to a local. Without the removal
    // below, a later test's start would write to a variable that no longer exists.
    auto token = HudMenuManager::onGameStart.Add([&] { ++started; });
    StartGame();
    HudMenuManager::onGameStart.Remove(token);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Constants::isGameStarted);
    EXPECT_TRUE(Shown("HudCanvas/PlayerControls"));
    EXPECT_TRUE(Shown("HudCanvas/Timer"));
    EXPECT_FALSE(Shown("HudCanvas/Briefing"));
    EXPECT_EQ(Voices(testing::kClickClip), 1);
}

TEST_F(HudFlowTest, LevelsOnFootLoseTheMountButtons) {
    Arrive(kStoryOne, 1, 1);
    // ActiveSelf is checked because the controls are still hidden behind the briefing; Shown would
    // be false for every button here, kept or not.
    EXPECT_FALSE(Get("HudCanvas/PlayerControls/Mount").ActiveSelf());
    EXPECT_FALSE(Get("HudCanvas/PlayerControls/RidingControls/Dismount").ActiveSelf());
    EXPECT_TRUE(Get("HudCanvas/PlayerControls/TouchControls/Buttons/LockOn").ActiveSelf());
}

TEST_F(HudFlowTest, HorseLevelsKeepTheDismountButtonOfTheRiderTheyStartWith) {
    Arrive(kStoryOne, 1, 3);
    // The check on Dismount means something only if stored level 3 really starts on horseback, so
    // the test stops here if the scene differs.
    ASSERT_EQ(Level().levelType, LevelType::WarriorWithHorse);
    EXPECT_TRUE(Get("HudCanvas/PlayerControls/RidingControls/Dismount").ActiveSelf());
}

TEST_F(HudFlowTest, CountdownStartsAtTheLimitWarnsOnceAndIsLostAtZero) {
    PlayTimed(59);
    // The clock's own start, seen before any physics step has run.
    Timer().Start();
    EXPECT_EQ(Label(), "00 : 59");
    // 59 - 27.5 leaves about 31.5 seconds, still too early for the warning. One more second leaves
    // about 30.5, which the label shows as 30 because it drops the fraction.
    RunSeconds(27.5);
    EXPECT_EQ(Voices(testing::kWarningClip), 0);
    RunSeconds(1);
    EXPECT_EQ(Label(), "00 : 30");
    EXPECT_EQ(Voices(testing::kWarningClip), 1);
    EXPECT_FALSE(Shown(kGameOver));
    // This brings the total to 59.1 seconds, just past the limit. The warning count must still be
    // 1 afterwards.
    RunSeconds(30.6);
    EXPECT_EQ(Label(), "00 : 00");
    EXPECT_TRUE(Constants::isTimeOver);
    EXPECT_FALSE(Constants::isPlayerWin);
    EXPECT_TRUE(Shown(kGameOver));
    EXPECT_EQ(Voices(testing::kWarningClip), 1);
}

// One scene with the mode it is entered in, the mode in force at zero, and whether running out of
// time loses the level.
struct TimeOutCase {
    const char* scene;
    int storedMode;
    // The mode stored when the clock runs out.
    int modeAtZero;
    bool lost;
};

class TimeOutTest : public HudFlowTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutTest, OnlyStoryModesAreLostWhenTheClockRunsOut) {
    const TimeOutCase& c = GetParam();
    Arrive(c.scene, c.storedMode, 1);
    Level().levelMode = LevelMode::Timed;
    Level().time = 2;
    StartGame();
    // The mode is switched after the start, so the result depends on what is stored at zero. The
    // StoryTwo row arrives in mode 1 and runs out in mode 2.
    P::SetMode(c.modeAtZero);
    RunSeconds(2.5);
    EXPECT_EQ(Label(), "00 : 00");
    EXPECT_EQ(Constants::isTimeOver, c.lost);
    EXPECT_EQ(Shown(kGameOver), c.lost);
    // Two more seconds past zero show that the label does not go negative or restart. Running out
    // sets isTimeOver but leaves isGameOver false, even in the rows that are lost.
    RunSeconds(2);
    EXPECT_EQ(Label(), "00 : 00");
    EXPECT_FALSE(Constants::isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeOutTest,
                         ::testing::Values(TimeOutCase{kStoryOne, 1, 1, true},
                                           TimeOutCase{"StoryTwo_Levels", 1, 2, true},
                                           TimeOutCase{"DefendTheBase", 4, 4, false},
                                           TimeOutCase{"ZombieMode", 5, 5, false}));

TEST_F(HudFlowTest, UnlimitedLevelsCountUpAndNeverEnd) {
    Arrive(kStoryOne, 1, 0);
    // The level keeps the scene's own mode here, so this confirms that stored level 0 has no
    // limit.
    ASSERT_EQ(Level().levelMode, LevelMode::Unlimited);
    StartGame();
    RunSeconds(0.5);
    EXPECT_EQ(Label(), "00 : 00");
    // 0.5 + 65 gives 65.5 seconds, shown as one minute and five seconds with the fraction dropped.
    RunSeconds(65);
    EXPECT_EQ(Label(), "01 : 05");
    EXPECT_EQ(Voices(testing::kWarningClip), 0);
    EXPECT_FALSE(Constants::isTimeOver);
    EXPECT_FALSE(Shown(kGameOver));
}

TEST_F(HudFlowTest, AddedTimeExtendsAndAWaveRestartsTheCountdown) {
    PlayTimed(20);
    RunSeconds(10);
    // About 10 of the 20 seconds are left, so adding 3 gives 13. The tolerance covers the frames
    // run before each reading.
    Timer().AddTime(3);
    RunSeconds(0.05);
    EXPECT_NEAR(Timer().tempTime, 13, 0.1);
    // The restart goes back to the level's full 20 seconds, not to the 13 that were left.
    Timer().ResetTimeAfterWave();
    RunSeconds(0.05);
    EXPECT_NEAR(Timer().tempTime, 20, 0.1);
}

TEST_F(HudFlowTest, TimeOutDuringTheEndScreensDelayTurnsAWinIntoALoss) {
    PlayTimed(2);
    Constants::isLevelMode = true;
    Constants::isPlayerWin = true;
    // The delay of 3 seconds outlasts the 2-second clock. At 1 second neither has ended; at 2.2
    // the clock has run out and opens the screen early, with the win flag cleared.
    Hud().GameOver(3.0f);
    RunSeconds(1);
    EXPECT_FALSE(Shown(kGameOver));
    RunSeconds(1.2);
    EXPECT_TRUE(Shown(kGameOver));
    EXPECT_TRUE(Constants::isTimeOver);
    EXPECT_FALSE(Constants::isPlayerWin);
}

TEST_F(HudFlowTest, AWinOpensTheEndScreenAfterItsDelay) {
    PlayTimed(59);
    // With 59 seconds on the clock, only the delay can open the screen: 2.9 seconds falls short of
    // it and 3.1 is past it.
    Hud().GameOver(3.0f);
    RunSeconds(2.9);
    EXPECT_FALSE(Shown(kGameOver));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(kGameOver));
}

TEST_F(HudFlowTest, ALossStopsTheClock) {
    PlayTimed(59);
    RunSeconds(1);
    Hud().LevelFail();
    // Copied straight after the loss, so any tick in the next three seconds would change the label
    // and fail the comparison.
    const std::string frozen = Label();
    RunSeconds(3);
    EXPECT_EQ(Label(), frozen);
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_FALSE(Constants::isPlayerWin);
}

// A stored sound setting and the master volume expected after resuming: 3 gives full volume, 0
// stays silent.
struct ResumeCase {
    int sound;
    float volume;
};

class PauseTest : public HudFlowTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PauseTest, PausingStopsTheClockAndResumingFollowsTheSoundSetting) {
    P::SetSound(GetParam().sound);
    PlayTimed(59);
    RunSeconds(1);
    Hud().OnClick_PauseMenu();
    EXPECT_TRUE(Shown(kPauseMenu));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(MasterVolume(), 0);
    const float left = Timer().tempTime;
    RunSeconds(5);
    // Exact equality is right here, since no game time passes at time scale 0. After resuming, a
    // second of play is compared with a tolerance because it advances in frames.
    EXPECT_EQ(Timer().tempTime, left);
    Pause().OnClick_ResumeGame();
    EXPECT_FALSE(Shown(kPauseMenu));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(MasterVolume(), GetParam().volume);
    RunSeconds(1);
    EXPECT_NEAR(Timer().tempTime, left - 1, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sound, PauseTest,
                         ::testing::Values(ResumeCase{3, 1.0f}, ResumeCase{0, 0.0f}));

TEST_F(HudFlowTest, TheEndScreensDelayWaitsWhilePaused) {
    PlayTimed(59);
    Hud().GameOver(1.0f);
    Hud().OnClick_PauseMenu();
    // The pause lasts three times the 1-second delay, yet the screen stays closed. The delay
    // counts game time, so it runs out only in the 1.1 seconds after resuming.
    RunSeconds(3);
    EXPECT_FALSE(Shown(kGameOver));
    Pause().OnClick_ResumeGame();
    RunSeconds(1.1);
    EXPECT_TRUE(Shown(kGameOver));
}

// A way out of the pause menu and the value it must leave in the Next preference: 3 for a retry in
// story one, 4 for a retry in mode 4, 0 for the menu button.
struct LeaveCase {
    const char* name;
    int mode;
    bool retry;
    int next;
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseMenuLeaveTest : public HudFlowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseMenuLeaveTest, PauseMenuButtonsGoBackToTheMenuScreenNextNames) {
    const LeaveCase& c = GetParam();
    const char* scene = c.mode == 4 ? "DefendTheBase" : kStoryOne;
    Arrive(scene, c.mode, 1);
    StartGame();
    Hud().OnClick_PauseMenu();
    if (c.retry) {
        Pause().OnClick_Retry();
    } else {
        Pause().OnClick_Menu();
    }
    // Pausing set the time scale to 0, so the button has to restore it. The loading panel must
    // show at once, while the menu scene is given a second to become active.
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(P::GetNext(), c.next);
    EXPECT_TRUE(Shown("HudCanvas/Loading"));
    RunSeconds(1);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseMenuLeaveTest,
                         ::testing::Values(LeaveCase{"RetryStoryOne", 1, true, 3},
                                           LeaveCase{"RetryDefendTheBase", 4, true, 4},
                                           LeaveCase{"Menu", 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFlowTest, NextOneLoadsTheGameplaySceneWithTheNextLevel) {
    Arrive(kStoryOne, 1, 1);
    StartGame();
    P::SetCurrentLevelOfStoryOne(2);
    // With Next at 1 the same call that otherwise leads to the menu reloads the gameplay scene.
    // The stored level 2 then selects Level03, and the briefing shows again.
    P::SetNext(1);
    Constants::ClearAll();
    Hud().LoadMenuLevel();
    RunSeconds(1);
    EXPECT_EQ(world->GetScenes().GetActiveSceneName(), kStoryOne);
    EXPECT_TRUE(Shown("Levels/Level03"));
    EXPECT_FALSE(Shown("Levels/Level02"));
    EXPECT_TRUE(Shown("HudCanvas/Briefing"));
}

TEST_F(HudFlowTest, StorePopupsOpenOnceAndCloseThemselves) {
    Arrive(kStoryOne, 1, 1);
    Hud().OpenGrenadeMenu();
    // The second call must leave the store open rather than toggle it shut, and the single close
    // below must be enough to hide it.
    Hud().OpenGrenadeMenu();
    EXPECT_TRUE(Shown("HudCanvas/Stores/GrenadeStore"));
    Hud().OpenHealthKitMenu();
    EXPECT_TRUE(Shown("HudCanvas/Stores/HealthKitStore"));
    Get("HudCanvas/Stores/GrenadeStore").GetComponent<HudPopup>()->OnClick_Close();
    EXPECT_FALSE(Shown("HudCanvas/Stores/GrenadeStore"));
}

}  // namespace
}  // namespace game
