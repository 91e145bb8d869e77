/*
 * Keeps the level clock in two numbers, `time` elapsed and `tempTime` shown, and derives the
 * second from the first on each running step. Start reads the active level through hudMenu, so
 * both must be in place by then. AddTime and ResetTimeAfterWave change `time` alone, and the label
 * follows at the next running step.
 */
#include "game/gameplay/time_menu_manager.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/level_manager.h"

namespace game {

namespace {

// Two digits at least, a minus sign in front of negative values ("-05").
std::string TwoDigits(int value) {
    // The sign is written apart because a width of 2 would count it and leave -5 as "-5".
    return fmt::format("{}{:02}", value < 0 ? "-" : "", std::abs(value));
}

// Story levels are the only ones a countdown can lose.
bool ModeLosesOnTimeOut(int mode) {
    return mode == 1 || mode == 2;
}

// One above thirty because the label truncates: 30.98 already reads "00 : 30".
constexpr float kWarningSeconds = 31;

}  // namespace

void TimeMenuManager::Reflect(engine::TypeBuilder<TimeMenuManager>& t) {
    t.Field("hudMenu", &TimeMenuManager::hudMenu);
    t.Field("timerLabel", &TimeMenuManager::timerLabel);
    t.Field("time", &TimeMenuManager::time);
    t.Field("tempTime", &TimeMenuManager::tempTime);
    t.Field("thirtySecAudio", &TimeMenuManager::thirtySecAudio);
    t.Method("AddTime", &TimeMenuManager::AddTime);
    t.Method("ResetTimeAfterWave", &TimeMenuManager::ResetTimeAfterWave);
}

std::string TimeMenuManager::LabelText(float seconds) {
    int minutes = static_cast<int>(std::trunc(seconds / 60));
    int rest = static_cast<int>(std::trunc(std::fmod(seconds, 60.0f)));
    return TwoDigits(minutes) + " : " + TwoDigits(rest);
}

void TimeMenuManager::Start() {
    const LevelManager& level = *hudMenu->currentlyActiveLevel;
    Constants::isTimeOver = false;
    // An unlimited level counts up from near zero, below the warning limit, so the flag is set at
    // once to keep the sound from playing.
    thirtySecAudio = level.levelMode == LevelMode::Unlimited;
    time = GetWorld().GetTime().deltaTime;
    // The added second makes up for truncation: a limit of 60 and a step of 0.02 give 60.98, shown
    // as "01 : 00".
    tempTime = level.time + 1 - time;
    UpdateLabel();
}

void TimeMenuManager::FixedUpdate() {
    if (Constants::isGameOver || !Constants::isGameStarted) return;
    const LevelManager& level = *hudMenu->currentlyActiveLevel;
    time += GetWorld().GetTime().deltaTime;
    if (level.levelMode == LevelMode::Unlimited) {
        tempTime = time;
    } else {
        tempTime = level.time - time;
        if (tempTime <= 0) {
            tempTime = 0;
            if (ModeLosesOnTimeOut(PlayerPrefsManager::GetMode())) {
                // The outcome flags are set first, so they are in place when GameOver runs.
                Constants::isPlayerWin = false;
                Constants::isTimeOver = true;
                hudMenu->GameOver();
            }
        }
    }
    UpdateLabel();
    if (tempTime < kWarningSeconds && !thirtySecAudio) {
        thirtySecAudio = true;
        if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_30SecRemaining();
    }
}

void TimeMenuManager::AddTime(float sec) {
    // With a limit of 60 and 50 elapsed, AddTime(15) leaves 35 elapsed and so 25 to go.
    time -= sec;
}

void TimeMenuManager::ResetTimeAfterWave() {
    // In a timed level the sum cancels out: 45 elapsed plus 15 left minus a limit of 60 is 0.
    time = time + tempTime - hudMenu->currentlyActiveLevel->time;
}

void TimeMenuManager::UpdateLabel() {
    timerLabel->text = LabelText(tempTime);
}

}  // namespace game
