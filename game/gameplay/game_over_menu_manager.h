// The end-of-level screen of every gameplay scene. Each time it is shown it freezes the game,
// reads the outcome from the run-time flags, pays cash and experience, unlocks the next story
// level, reports the result and clears the flags; its buttons double the reward through a
// rewarded video, skip a lost level for cash, or leave towards the next level or a menu screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "game/economy/payout_list.h"
#include "kits/tween/text_tween.h"

namespace game {

class HudMenuManager;
struct GameData;

class GameOverMenuManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using TweenRef = engine::Ref<kits::TextTween>;
    using TextRef = engine::Ref<engine::Text>;

    // Collected rewards of this run, for the rating prompt on every third one.
    static inline int rateScreenCounter = 1;

    engine::Ref<HudMenuManager> hudMenu;
    ObjectRef victoryMenu;
    ObjectRef doubleRewardButton;
    TweenRef lvlCompleteHeadshotsText;
    TweenRef lvlCompleteEnemyKilledText;
    TweenRef lvlCompleteCashRewardText;
    TweenRef lvlCompleteCurrentCashText;
    TweenRef lvlCompleteTotalCashText;
    ObjectRef collectRewardMenu;
    TweenRef collectRewardText;
    ObjectRef victoryTutorialMenu;
    ObjectRef resultDefendBaseMenu;
    TextRef resultDefendBaseEnemyKilledText2;
    TextRef resultDefendBaseCashRewardText2;
    TextRef resultDefendBaseCurrentCashText2;
    TextRef resultDefendBaseTotalCashText2;
    ObjectRef RateUsMenu;
    ObjectRef nextButton;
    ObjectRef homeButton;
    ObjectRef failedMenu;
    TweenRef reasonToFailText;
    ObjectRef skipMenu;
    ObjectRef skipButton;
    // The skip popup's question, written with the price when the popup opens (may be empty).
    TextRef skipPriceText;
    TweenRef resultRewardTotalCashText;
    TweenRef resultEnemyKilledTotalCashText;
    TweenRef resultFailedTotalCashText;
    // Paid at once by a wave result; on a story victory, what the double reward pays.
    int rewardCash = 0;

    static void Reflect(engine::TypeBuilder<GameOverMenuManager>& t);

    // The on-show sequence: runs every time the screen is shown.
    void OnEnable() override;

    void OnLevelModeComplete();
    void OnDefendBaseModeComplete();
    void OnLevelFailed();
    void CalculateExperience();
    // Stores the player level when the experience total is exactly one of the thresholds.
    void CalculateLevel();
    void CalculateRateUs();
    void DeInitialize();
    // The payout handed to the advertising controller.
    void DoubleTheReward();

    void OnClick_Next();
    void OnClick_Retry();
    void OnClick_Menu();
    void OnClick_Weapons();
    void OnClick_CollectReward();
    void OnClick_DoubleReward();
    void OnClick_ShowSkipMenu();
    void OnClick_YesSkip();
    void OnClick_NoSkip();

    // The player level reached at exactly `experience`, or 0 when it is no threshold.
    static int PlayerLevelAt(int experience);

  private:
    const GameData& Data() const;
    void ShowResult();
    void Leave(int next);

    // Payouts of this screen still waiting in the advertising controller, oldest first.
    std::vector<PayoutList::Id> pendingDoubles_;
};

}  // namespace game
