// The doubled level reward paid through the advertising controller's pending payouts.
#include <gtest/gtest.h>

#include <string>

#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/economy/ads_manager.h"
#include "game_over_screen.h"

namespace game::testing {
namespace {

using Prefs = PlayerPrefsManager;

// Starts each test on the victory panel, with the level reward already collected and the double
// reward still on offer. The tests then compare cash against cashBefore, so the random parts of
// the payout do not matter.
class DoubleRewardTest : public GameOverTest {
  protected:
    DoubleRewardTest() {
        engine::Object& holder = world->CreateObject("Ads");
        ads = &holder.AddComponent<AdsManager>();
        ads->isAdapterReady = true;
        world->Step();

        Prefs::SetCash(1000);
        Prefs::SetMode(1);
        // Any level but index 0 will do: collecting after level 0 opens the tutorial panel instead
        // of the victory panel.
        Prefs::SetCurrentLevelOfStoryOne(5);
        Prefs::SetLevelsOfStory_One(6);
        Constants::isLevelMode = true;
        Constants::isPlayerWin = true;
        Show();
        screen->OnClick_CollectReward();
        // Read after Show(), which works the amount out. For level 5 it is 450 plus 0 to 49, and
        // it is the sum a first doubling pays.
        levelReward = screen->rewardCash;
        cashBefore = Prefs::GetCash();
    }

    AdsManager* ads = nullptr;
    int levelReward = 0;
    int cashBefore = 0;
};

TEST_F(DoubleRewardTest, AnEarnedVideoPaysTheLevelRewardOnceMore) {
    int clicks = Voices(kClickClip);
    screen->OnClick_DoubleReward();
    EXPECT_EQ(Voices(kClickClip), clicks + 1);
    EXPECT_EQ(ads->rewardedSuccess.Count(), 1u);
    // The request only queues a payout; no cash moves until the reward is reported as earned.
    EXPECT_EQ(Prefs::GetCash(), cashBefore);

    ads->OnUserEarnedReward();
    EXPECT_EQ(Prefs::GetCash(), cashBefore + levelReward);
    EXPECT_EQ(screen->rewardCash, 2 * levelReward);
    EXPECT_TRUE(ads->rewardedSuccess.Empty());
    Settle();
    EXPECT_EQ(TextAt("Hud/GameOver/Victory/Reward"), "Reward : " + std::to_string(2 * levelReward));
    EXPECT_EQ(TextAt("Hud/GameOver/Victory/Total"), "Total : " + std::to_string(Prefs::GetCash()));
    // Once paid, the old balance line and the button are both hidden, so the offer cannot be taken
    // again from this panel.
    EXPECT_FALSE(Shown("Hud/GameOver/Victory/Current"));
    EXPECT_FALSE(Shown("Hud/GameOver/Victory/DoubleReward"));
}

TEST_F(DoubleRewardTest, TwoRequestsBeforeARewardPayBothInOrder) {
    // The first video was closed early; its payout waits and is paid with the next one.
    screen->OnClick_DoubleReward();
    screen->OnClick_DoubleReward();
    ASSERT_EQ(ads->rewardedSuccess.Count(), 2u);

    // One earned reward runs the whole queue. With a level reward of 450 the first payout adds 450
    // and raises rewardCash to 900, the second adds 900 and raises it to 1800, so 1350 is paid in
    // total.
    ads->OnUserEarnedReward();
    // The first pays the level amount and doubles it; the second pays the doubled amount.
    EXPECT_EQ(Prefs::GetCash(), cashBefore + levelReward + 2 * levelReward);
    EXPECT_EQ(screen->rewardCash, 4 * levelReward);
    EXPECT_TRUE(ads->rewardedSuccess.Empty());

    // The queue is empty by now, so a further earned reward changes nothing.
    ads->OnUserEarnedReward();
    EXPECT_EQ(Prefs::GetCash(), cashBefore + 3 * levelReward);
}

TEST_F(DoubleRewardTest, NothingIsAskedWhileTheAdapterIsNotReady) {
    ads->isAdapterReady = false;
    screen->OnClick_DoubleReward();
    EXPECT_TRUE(ads->rewardedSuccess.Empty());
    EXPECT_TRUE(Shown("Hud/GameOver/Victory/DoubleReward"));
    ads->OnUserEarnedReward();
    EXPECT_EQ(Prefs::GetCash(), cashBefore);
}

TEST_F(DoubleRewardTest, APayoutRunDirectlyLeavesNoSecondCopyWaiting) {
    screen->OnClick_DoubleReward();
    // Calling the payout by hand must also take its queued entry away, or the earned reward below
    // would pay a second time.
    screen->DoubleTheReward();
    EXPECT_TRUE(ads->rewardedSuccess.Empty());
    ads->OnUserEarnedReward();
    EXPECT_EQ(Prefs::GetCash(), cashBefore + levelReward);
}

TEST_F(DoubleRewardTest, APayoutWhoseScreenIsGoneIsDroppedSafely) {
    screen->OnClick_DoubleReward();
    // The queued payout outlives the screen it belongs to. The step lets the destruction take
    // effect before the reward arrives.
    world->Destroy(Get("Hud"));
    world->Step();
    ads->OnUserEarnedReward();
    EXPECT_EQ(Prefs::GetCash(), cashBefore);
    EXPECT_TRUE(ads->rewardedSuccess.Empty());
}

}  // namespace
}  // namespace game::testing
