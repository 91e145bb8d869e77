/*
 * Runs the result of a finished level from OnEnable: time stops, ShowResult picks a handler from
 * the Constants flags, and DeInitialize clears those flags last because the handlers read them.
 * The handlers fill their panel, and saved cash, experience and unlocks go through
 * PlayerPrefsManager. They share rewardCash with DoubleTheReward, which may run much later, once a
 * rewarded video succeeds. The click handlers that leave the scene set the time scale back to 1
 * and end in Leave, which stores a destination number before the load.
 */
#include "game/gameplay/game_over_menu_manager.h"

#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/error_boundary.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/ads_manager.h"
#include "game/economy/analytics_script.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/menu/button_sounds.h"

namespace game {

namespace {

using Prefs = PlayerPrefsManager;

// One row of the table that PlayerLevelAt searches. A playerLevel of 0 must not be used, because 0
// is the answer for "no row matches".
struct LevelThreshold {
    int experience;
    int playerLevel;
};

// Reached by equality: levelExperience is chosen so that the running total lands on these.
constexpr std::array<LevelThreshold, 11> kPlayerLevels{{{100, 1},
                                                        {300, 2},
                                                        {500, 3},
                                                        {800, 4},
                                                        {1100, 5},
                                                        {1400, 6},
                                                        {1700, 6},
                                                        {2000, 7},
                                                        {2300, 8},
                                                        {2600, 9},
                                                        {3000, 10}}};

// A gameplay scene started on its own (a designer opening it directly) has no sound service and
// stays silent.
template <class Play>
void Sound(Play play) {
    if (AudioManager* audio = AudioManager::instance.Get()) (audio->*play)();
}

// The screen sets 0 when it opens, and each handler that leaves sets 1 before calling Leave, so
// the freeze is not carried into the next scene.
void SetTimeScale(engine::World& world, float scale) {
    world.GetTime().timeScale = scale;
}

// Sets the end value and plays the tween: by showing its object, or again when it is shown
// already.
void ShowTween(kits::TextTween& tween, std::string endValue) {
    // The end value goes in first, because either branch below may start the count at once.
    tween.endValue = std::move(endValue);
    engine::Object& object = tween.GetGameObject();
    // ActiveInHierarchy is also false while a parent is hidden. The tween is then only marked
    // active here, and becomes visible together with its parent.
    if (object.ActiveInHierarchy()) {
        tween.Play();
    } else {
        object.SetActive(true);
    }
}

void HideTween(kits::TextTween& tween) {
    tween.GetGameObject().SetActive(false);
}

// Writes the tween's label for good: a count still running would overwrite it.
void WriteTweenLabel(kits::TextTween& tween, std::string text) {
    // Stop has to come before the write, or the running count could replace the text on a later
    // step.
    tween.Stop();
    tween.Label().text = std::move(text);
}

void ShowLine(engine::Text& line, std::string text) {
    line.text = std::move(text);
    line.GetGameObject().SetActive(true);
}

// One progress event with its level number, then the more specific name, when analytics is in
// the build.
void Report(const std::string& event, int levelNumber, const std::string& namedEvent) {
    AnalyticsScript* analytics = AnalyticsScript::instance.Get();
    if (!analytics) return;
    // The event carries the level counted from 1, while callers build the specific name from the
    // stored index: index 4 in story one gives level_index "5" and "level_complete_one_4".
    analytics->AddAnalyticsEvent(event, {{"level_index", std::to_string(levelNumber)}});
    analytics->AddNamedEvent(namedEvent);
}

// The authored cash of a level; a table too short for the level pays nothing extra instead of
// leaving the screen half filled.
int LevelCash(const std::vector<int>& table, int level, const char* tableName) {
    // Valid indexes run from 0 to size - 1: with 10 entries, level 9 is paid from the table, and
    // level 10 logs the error and yields 0.
    if (level >= 0 && static_cast<std::size_t>(level) < table.size()) {
        return table[static_cast<std::size_t>(level)];
    }
    engine::LogError("GameData.{} has no entry for level {} ({} entries); it pays no level cash",
                     tableName, level, table.size());
    return 0;
}

// The story progress counter goes up only when the level just finished is the newest one
// reached; replaying an earlier level unlocks nothing.
void UnlockAfter(int level, int (*get)(), void (*set)(int)) {
    // Levels count from 0 and the counter holds how many are open. Finishing level 4 with the
    // counter at 5 raises it to 6; replaying level 2 compares 3 with 5 and leaves it alone.
    if (level + 1 == get()) set(get() + 1);
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member does not rename its registered
// entry. The rating counter and the pending payouts are not registered.
void GameOverMenuManager::Reflect(engine::TypeBuilder<GameOverMenuManager>& t) {
    using G = GameOverMenuManager;
    t.Field("hudMenu", &G::hudMenu);
    t.Field("victoryMenu", &G::victoryMenu);
    t.Field("doubleRewardButton", &G::doubleRewardButton);
    t.Field("lvlCompleteHeadshotsText", &G::lvlCompleteHeadshotsText);
    t.Field("lvlCompleteEnemyKilledText", &G::lvlCompleteEnemyKilledText);
    t.Field("lvlCompleteCashRewardText", &G::lvlCompleteCashRewardText);
    t.Field("lvlCompleteCurrentCashText", &G::lvlCompleteCurrentCashText);
    t.Field("lvlCompleteTotalCashText", &G::lvlCompleteTotalCashText);
    t.Field("collectRewardMenu", &G::collectRewardMenu);
    t.Field("collectRewardText", &G::collectRewardText);
    t.Field("victoryTutorialMenu", &G::victoryTutorialMenu);
    t.Field("resultDefendBaseMenu", &G::resultDefendBaseMenu);
    t.Field("resultDefendBaseEnemyKilledText2", &G::resultDefendBaseEnemyKilledText2);
    t.Field("resultDefendBaseCashRewardText2", &G::resultDefendBaseCashRewardText2);
    t.Field("resultDefendBaseCurrentCashText2", &G::resultDefendBaseCurrentCashText2);
    t.Field("resultDefendBaseTotalCashText2", &G::resultDefendBaseTotalCashText2);
    t.Field("RateUsMenu", &G::RateUsMenu);
    t.Field("nextButton", &G::nextButton);
    t.Field("homeButton", &G::homeButton);
    t.Field("failedMenu", &G::failedMenu);
    t.Field("reasonToFailText", &G::reasonToFailText);
    t.Field("skipMenu", &G::skipMenu);
    t.Field("skipButton", &G::skipButton);
    t.Field("skipPriceText", &G::skipPriceText);
    t.Field("resultRewardTotalCashText", &G::resultRewardTotalCashText);
    t.Field("resultEnemyKilledTotalCashText", &G::resultEnemyKilledTotalCashText);
    t.Field("resultFailedTotalCashText", &G::resultFailedTotalCashText);
    t.Field("rewardCash", &G::rewardCash);
    t.Method("OnLevelModeComplete", &G::OnLevelModeComplete);
    t.Method("OnDefendBaseModeComplete", &G::OnDefendBaseModeComplete);
    t.Method("OnLevelFailed", &G::OnLevelFailed);
    t.Method("CalculateExperience", &G::CalculateExperience);
    t.Method("CalculateLevel", &G::CalculateLevel);
    t.Method("CalculateRateUs", &G::CalculateRateUs);
    t.Method("DeInitialize", &G::DeInitialize);
    t.Method("DoubleTheReward", &G::DoubleTheReward);
    t.Method("OnClick_Next", &G::OnClick_Next);
    t.Method("OnClick_Retry", &G::OnClick_Retry);
    t.Method("OnClick_Menu", &G::OnClick_Menu);
    t.Method("OnClick_Weapons", &G::OnClick_Weapons);
    t.Method("OnClick_CollectReward", &G::OnClick_CollectReward);
    t.Method("OnClick_DoubleReward", &G::OnClick_DoubleReward);
    t.Method("OnClick_ShowSkipMenu", &G::OnClick_ShowSkipMenu);
    t.Method("OnClick_YesSkip", &G::OnClick_YesSkip);
    t.Method("OnClick_NoSkip", &G::OnClick_NoSkip);
}

// Goes through hudMenu without a check, so both hudMenu and its gameData must be set before a
// handler asks for prices or level tables.
const GameData& GameOverMenuManager::Data() const {
    return *hudMenu->gameData;
}

void GameOverMenuManager::OnEnable() {
    SetTimeScale(GetWorld(), 0);
    Sound(&AudioManager::Play_CoinCounter);
    // Whatever a broken panel does to the view, the flags of this level must not leak into the
    // next one.
    engine::RunGuarded(
        [this] { ShowResult(); },
        [this] { return GetGameObject().GetPath() + ": GameOverMenuManager.result"; });
    // Must follow ShowResult, whose handlers still read the win, mode and time-over flags.
    DeInitialize();
}

// A loss is tested first, so it leads to the failed panel in either mode. A win with neither mode
// flag set opens no panel.
void GameOverMenuManager::ShowResult() {
    if (!Constants::isPlayerWin) {
        OnLevelFailed();
    } else if (Constants::isLevelMode) {
        OnLevelModeComplete();
    } else if (Constants::isDefendBaseMode) {
        OnDefendBaseModeComplete();
    }
}

// Only an exact total matches: 1100 gives 5, while 1000 or 1150 gives 0. Totals 1400 and 1700 both
// give 6.
int GameOverMenuManager::PlayerLevelAt(int experience) {
    for (const LevelThreshold& threshold : kPlayerLevels) {
        if (threshold.experience == experience) return threshold.playerLevel;
    }
    return 0;
}

// Does nothing on a loss, so the failed handler can call it as freely as the victory handlers do.
void GameOverMenuManager::CalculateExperience() {
    if (Constants::isPlayerWin) Prefs::SetExperience(Data().levelExperience);
}

// Must run after CalculateExperience to see the new total. When the total is between thresholds it
// returns early, keeping the stored player level and leaving the level-up flag untouched.
void GameOverMenuManager::CalculateLevel() {
    int level = PlayerLevelAt(Prefs::GetExperience());
    if (level == 0) return;
    Prefs::SetCurrentPlayerLevel(level);
    Prefs::SetShowLevelUpMenu(3);
}

void GameOverMenuManager::OnLevelModeComplete() {
    engine::Random& random = GetWorld().GetRandom();
    // This first draw is the amount paid below and shown as the collected reward. It is separate
    // from the level cash drawn further down.
    rewardCash = random.Range(100, 200);
    Sound(&AudioManager::Play_LevelComplete);
    collectRewardMenu->SetActive(true);
    CalculateExperience();
    CalculateLevel();
    HideTween(*lvlCompleteHeadshotsText);
    HideTween(*lvlCompleteEnemyKilledText);
    ShowTween(*collectRewardText, std::to_string(rewardCash));
    ShowTween(*lvlCompleteCashRewardText, std::to_string(rewardCash));
    // The balance is read before SetCash for the "current" line and again after it for the "total"
    // line; moving the payment would make the two lines disagree with their labels.
    ShowTween(*lvlCompleteCurrentCashText, std::to_string(Prefs::GetCash()));
    Prefs::SetCash(rewardCash);
    ShowTween(*lvlCompleteTotalCashText, std::to_string(Prefs::GetCash()));

    switch (Prefs::GetMode()) {
        case 1: {
            int level = Prefs::GetCurrentLevelOfStoryOne();
            int cash = LevelCash(Data().levelCash_StoryOne, level, "levelCash_StoryOne");
            // Replaces rewardCash after the first draw has been paid and its labels written, so
            // from here on it is the amount for DoubleTheReward. A table value of 300 gives a draw
            // from 300 up to 350; a missing entry gives one from 0 up to 50.
            rewardCash = random.Range(cash, cash + 50);
            UnlockAfter(level, &Prefs::GetLevelsOfStory_One, &Prefs::SetLevelsOfStory_One);
            Report("level_complete", level + 1, "level_complete_one_" + std::to_string(level));
            // Index 19 is treated as the end of story one: the home button takes the place of the
            // next button, so OnClick_Next is not offered beyond it.
            bool last = level == 19;
            nextButton->SetActive(!last);
            homeButton->SetActive(last);
            break;
        }
        case 2: {
            int level = Prefs::GetCurrentLevelOfStoryTwo();
            int cash = LevelCash(Data().levelCash_StoryTwo, level, "levelCash_StoryTwo");
            rewardCash = random.Range(cash, cash + 50);
            UnlockAfter(level, &Prefs::GetLevelsOfStory_Two, &Prefs::SetLevelsOfStory_Two);
            Report("level_complete_2", level + 1, "level_complete_two_" + std::to_string(level));
            break;
        }
        default:
            break;
    }
}

void GameOverMenuManager::OnDefendBaseModeComplete() {
    // Stays 0 when there is no wave manager, so the panel still fills in, with a reward of 0.
    int kills = 0;
    if (DefendBaseManager* waves = DefendBaseManager::instance.Get()) {
        kills = waves->enemiesKilledCounter;
    } else {
        engine::LogWarning("A wave game ended without a DefendBaseManager; no kills are paid");
    }
    // Twelve kills pay 300. Unlike in a story victory, this value is not replaced after the
    // payment.
    rewardCash = kills * 25;
    engine::LogInfo("rewardCash: {}", rewardCash);
    resultDefendBaseMenu->SetActive(true);
    CalculateExperience();
    CalculateLevel();
    ShowLine(*resultDefendBaseEnemyKilledText2, "EnemyKilled : " + std::to_string(kills));
    ShowLine(*resultDefendBaseCashRewardText2, "Reward : " + std::to_string(rewardCash));
    // Read before the payment on the next line, so it shows the balance without this reward.
    ShowLine(*resultDefendBaseCurrentCashText2, "Current : " + std::to_string(Prefs::GetCash()));
    Prefs::SetCash(rewardCash);
    ShowLine(*resultDefendBaseTotalCashText2, "Total : " + std::to_string(Prefs::GetCash()));
    Report("defend_the_base_completed", 1,
           "defend_the_base_completed" + std::to_string(Prefs::GetCurrentLevelOfStoryOne()));
}

void GameOverMenuManager::OnLevelFailed() {
    failedMenu->SetActive(true);
    CalculateExperience();
    CalculateLevel();
    resultRewardTotalCashText->GetGameObject().SetActive(true);
    resultEnemyKilledTotalCashText->GetGameObject().SetActive(true);
    // Nothing is paid on a loss, so this one reading serves both the total line and the price
    // checks below.
    int cash = Prefs::GetCash();
    ShowTween(*resultFailedTotalCashText, std::to_string(cash));
    if (Constants::isTimeOver) ShowTween(*reasonToFailText, "TIME OVER !");

    int price = Data().skipLevelPrice;
    switch (Prefs::GetMode()) {
        case 1: {
            int level = Prefs::GetCurrentLevelOfStoryOne();
            Report("level_fail", level + 1, "level_fail_one_" + std::to_string(level));
            // The second test is the same one UnlockAfter makes, so the button shows only where
            // paying would really open a level. With index 4, the counter must be 5; an already
            // passed level offers no skip.
            skipButton->SetActive(cash >= price && Prefs::GetLevelsOfStory_One() == level + 1);
            break;
        }
        case 2: {
            int level = Prefs::GetCurrentLevelOfStoryTwo();
            Report("level_fail_2", level + 1, "level_fail_two_" + std::to_string(level));
            skipButton->SetActive(cash >= price && Prefs::GetLevelsOfStory_Two() == level + 1);
            break;
        }
        default:
            break;
    }
}

// The counter starts at 1 and is raised after the test, so the prompt can appear on the third,
// sixth and ninth call. It is static, so it carries on across scenes, and it also counts calls
// where the rating value suppresses the prompt.
void GameOverMenuManager::CalculateRateUs() {
    if (Prefs::GetRateGame() != 3 && rateScreenCounter % 3 == 0) RateUsMenu->SetActive(true);
    ++rateScreenCounter;
}

void GameOverMenuManager::DeInitialize() {
    Constants::ClearAll();
}

void GameOverMenuManager::DoubleTheReward() {
    // Drops the oldest waiting subscription before paying, so that one cannot pay again. The list
    // is empty when the method is called without a video request, and the payout then goes ahead
    // without this step.
    if (!pendingDoubles_.empty()) {
        if (AdsManager* ads = AdsManager::instance.Get())
            ads->rewardedSuccess.Remove(pendingDoubles_.front());
        pendingDoubles_.erase(pendingDoubles_.begin());
    }
    // Pays rewardCash once more and only then doubles it for the label: 320 pays 320 and shows
    // "Reward : 640". Doubling first would pay 640.
    Prefs::SetCash(rewardCash);
    rewardCash *= 2;
    WriteTweenLabel(*lvlCompleteCashRewardText, "Reward : " + std::to_string(rewardCash));
    HideTween(*lvlCompleteCurrentCashText);
    WriteTweenLabel(*lvlCompleteTotalCashText, "Total : " + std::to_string(Prefs::GetCash()));
    doubleRewardButton->SetActive(false);
}

// The destination is stored before the load starts, so it is already saved when the next scene
// comes up.
void GameOverMenuManager::Leave(int next) {
    Prefs::SetNext(next);
    hudMenu->LoadMenuLevel();
}

// Moves only the current level index. The unlock counter was already handled by UnlockAfter when
// the victory was shown.
void GameOverMenuManager::OnClick_Next() {
    switch (Prefs::GetMode()) {
        case 1:
            Prefs::SetCurrentLevelOfStoryOne(Prefs::GetCurrentLevelOfStoryOne() + 1);
            break;
        case 2:
            Prefs::SetCurrentLevelOfStoryTwo(Prefs::GetCurrentLevelOfStoryTwo() + 1);
            break;
        default:
            break;
    }
    SetTimeScale(GetWorld(), 1);
    PlayButtonClick();
    Leave(1);
}

void GameOverMenuManager::OnClick_Retry() {
    SetTimeScale(GetWorld(), 1);
    PlayButtonClick();
    Leave(Prefs::GetMode() == 1 ? 3 : 4);
}

void GameOverMenuManager::OnClick_Menu() {
    SetTimeScale(GetWorld(), 1);
    PlayButtonClick();
    Leave(0);
}

void GameOverMenuManager::OnClick_Weapons() {
    SetTimeScale(GetWorld(), 1);
    PlayButtonClick();
    Leave(2);
}

void GameOverMenuManager::OnClick_CollectReward() {
    collectRewardMenu->SetActive(false);
    CalculateRateUs();
    // At index 0 of story one the tutorial panel stands in for the normal victory panel, and two
    // settings are saved along with it.
    if (Prefs::GetCurrentLevelOfStoryOne() == 0) {
        Prefs::SetTutorials(3);
        Prefs::SetAutoFireMode(3);
        victoryTutorialMenu->SetActive(true);
    } else {
        victoryMenu->SetActive(true);
    }
    PlayButtonClick();
}

void GameOverMenuManager::OnClick_DoubleReward() {
    PlayButtonClick();
    AdsManager* ads = AdsManager::instance.Get();
    // Without a ready ad service the press ends here: nothing is subscribed, and the button stays
    // for another try.
    if (!ads || !ads->isAdapterReady) return;
    // Subscribed before the ad is requested, so a success reported during the call still finds its
    // payout. The id is kept so DoubleTheReward can remove it.
    pendingDoubles_.push_back(ads->rewardedSuccess.Add(*this, [this] { DoubleTheReward(); }));
    ads->ShowRewardedAd();
}

void GameOverMenuManager::OnClick_ShowSkipMenu() {
    PlayButtonClick();
    if (engine::Text* question = skipPriceText.Get()) {
        question->text = fmt::format("Pay {} cash to skip this level and open the next one?",
                                     Data().skipLevelPrice);
    }
    skipMenu->SetActive(true);
}

void GameOverMenuManager::OnClick_YesSkip() {
    PlayButtonClick();
    skipMenu->SetActive(false);
    int price = Data().skipLevelPrice;
    // The skip button is offered only when the cash covers the price; a stale press must not
    // leave a debt.
    if (Prefs::GetCash() < price) {
        engine::LogWarning("Skipping costs {} but the player has {}; nothing skipped", price,
                           Prefs::GetCash());
        // Returns before the time scale is restored, so the player stays on the frozen failed
        // screen with only the popup closed.
        return;
    }
    Prefs::DeductCash(price);
    switch (Prefs::GetMode()) {
        case 1:
            // Opens the next level without moving the current level index, which still points at
            // the skipped level when the scene is left.
            UnlockAfter(Prefs::GetCurrentLevelOfStoryOne(), &Prefs::GetLevelsOfStory_One,
                        &Prefs::SetLevelsOfStory_One);
            break;
        case 2:
            UnlockAfter(Prefs::GetCurrentLevelOfStoryTwo(), &Prefs::GetLevelsOfStory_Two,
                        &Prefs::SetLevelsOfStory_Two);
            break;
        default:
            break;
    }
    SetTimeScale(GetWorld(), 1);
    Leave(3);
}

void GameOverMenuManager::OnClick_NoSkip() {
    PlayButtonClick();
    skipMenu->SetActive(false);
}

}  // namespace game
