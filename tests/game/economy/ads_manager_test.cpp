/*
 * Drives the rewarded ads controller against a simulated ads layer. A screen adds a payout to
 * rewardedSuccess and then asks for a video; when a reward is earned, the pending payouts run
 * once, in the order they were added, and the list empties. Timing carries much of the meaning: a
 * load takes 0.5 seconds, a video 3, and a replacement is requested 2 seconds after a show.
 * Rewarded interstitials follow the same cycle but pay when they are dismissed.
 */
#include "game/economy/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/economy/register_economy_types.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/register_ads_types.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/ads/rewarded_video_overlay.h"
#include "temp_dir.h"

namespace game {
namespace {

// Stands in for a screen that promised a reward (a store, the end-of-level screen).
class RewardScreen : public engine::Component {
  public:
    // Not owned; points at the fixture's list and has to be set before a payout runs.
    std::vector<std::string>* paid = nullptr;
    PayoutList::Id Promise(AdsManager& ads, std::string what) {
        // The payout captures this, so it must not run once the screen is destroyed. Passing the
        // component as owner is what lets the list drop it in that case.
        return ads.rewardedSuccess.Add(*this, [this, what] { paid->push_back(what); });
    }
};

class AdsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEconomyTypes();
        kits::RegisterAdsTypes();
    }

    // A controller whose ads layer fills, loads in 0.5 s and plays 3 s videos.
    AdsManager& Create(
        std::vector<kits::AdapterStatus> adapters = {{"Main", kits::AdapterState::Ready, ""}},
        bool fills = true) {
        AdsManager& ads = world->CreateObject("AdsManager").AddComponent<AdsManager>();
        kits::AdsConfig config = Layer().Config();
        config.adapters = std::move(adapters);
        config.fills = fills;
        config.loadSeconds = 0.5f;
        config.videoSeconds = 3;
        // Done before the first step, since Start asks for initialisation in that step and needs
        // these settings.
        Layer().Configure(config);
        return ads;
    }
    // Created, initialised and holding a loaded video.
    AdsManager& Ready() {
        AdsManager& ads = Create();
        // One second covers the adapter report, the frame after it and the 0.5 second load.
        world->RunSeconds(1);
        EXPECT_TRUE(ads.isAdapterReady);
        EXPECT_TRUE(ads.rewardedAd && ads.rewardedAd->IsLoaded());
        return ads;
    }
    RewardScreen& Screen() {
        auto& screen = world->CreateObject("Screen").AddComponent<RewardScreen>();
        // Every screen made here writes to the same list, so the order of payouts across screens
        // can be checked.
        screen.paid = &paid;
        return screen;
    }
    kits::MobileAds& Layer() { return kits::MobileAds::In(*world); }
    kits::RewardedVideoOverlay& Video() { return *Layer().VideoOverlay(); }
    // Lets the video play for the given time and then closes it: 3.1 seconds earns the reward of a
    // 3 second video, 1 second is an early close.
    void Watch(double seconds) {
        world->RunSeconds(seconds);
        Video().OnClick_Close();
    }

    // Comes before the world that uses its path, so the directory is removed only after that world
    // is gone.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    std::vector<std::string> paid;
};

TEST_F(AdsManagerTest, TheLastAdapterOfTheReportDecidesWhetherVideosAreOffered) {
    using kits::AdapterState;
    struct Case {
        const char* what;
        std::vector<kits::AdapterStatus> adapters;
        bool ready;
        std::vector<std::string> lines;
    };
    // The flag follows the last entry and is not an "any" or an "all": ready then not ready gives
    // false, the reverse gives true. An empty report leaves it false and logs nothing.
    const Case cases[] = {
        {"ready then not ready",
         {{"A", AdapterState::Ready, ""}, {"B", AdapterState::NotReady, ""}},
         false,
         {"Adapter: A is initialized.", "Adapter: B not ready."}},
        {"not ready then ready",
         {{"A", AdapterState::NotReady, ""}, {"B", AdapterState::Ready, ""}},
         true,
         {"Adapter: A not ready.", "Adapter: B is initialized."}},
        {"no adapters", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir caseDir;
        // A second controller in the same world would remove itself, so each row gets a world of
        // its own.
        testing::CoreWorld caseWorld(caseDir.Path());
        engine::LogCapture log;
        AdsManager& ads = caseWorld->CreateObject("AdsManager").AddComponent<AdsManager>();
        kits::MobileAds& layer = kits::MobileAds::In(*caseWorld);
        // Starts from the current settings, so a row changes only its adapters.
        kits::AdsConfig config = layer.Config();
        config.adapters = c.adapters;
        layer.Configure(config);
        caseWorld->Step();
        EXPECT_FALSE(ads.isAdapterReady) << "false until the report arrives";
        caseWorld->RunFrames(3);
        EXPECT_EQ(ads.isAdapterReady, c.ready);
        std::vector<std::string> adapterLines;
        for (const std::string& line : log.Lines()) {
            if (line.rfind("Adapter: ", 0) == 0) adapterLines.push_back(line);
        }
        EXPECT_EQ(adapterLines, c.lines);
    }
}

TEST_F(AdsManagerTest, StartUpConfiguresRequestsAndLoadsTheFirstVideoAFrameAfterTheReport) {
    engine::LogCapture log;
    AdsManager& ads = Create();
    world->Step();  // Start: initialisation asked
    EXPECT_TRUE(Layer().PausesAppOnBackground());
    const kits::RequestConfiguration& requests = Layer().GetRequestConfiguration();
    EXPECT_EQ(requests.testDeviceIds, (std::vector<std::string>{"SIMULATOR", "9F3A61C0B27E4D85"}));
    EXPECT_EQ(requests.tagForChildDirectedTreatment,
              kits::TagForChildDirectedTreatment::Unspecified);
    world->Step();  // the report
    EXPECT_TRUE(ads.isAdapterReady);
    // The report sets the flag at once, but the follow-up work waits for the executor a frame
    // later; until then there is neither a message nor an ad.
    EXPECT_FALSE(log.Contains("Initialization complete"));
    EXPECT_EQ(ads.rewardedAd, nullptr);
    world->Step();  // the executor
    EXPECT_TRUE(log.Contains("Initialization complete"));
    EXPECT_TRUE(log.Contains("Requesting Rewarded Ad"));
    ASSERT_NE(ads.rewardedAd, nullptr);
    EXPECT_EQ(ads.rewardedAd->AdUnitId(), "dunmarrow-rewarded-video");
    EXPECT_EQ(ads.rewardedAd->Request().Keywords(), std::vector<std::string>{"game"});
}

TEST_F(AdsManagerTest, TwoShowRequestsBeforeAnyRewardBothPayInOrderOnTheNextEarnedReward) {
    AdsManager& ads = Ready();
    RewardScreen& store = Screen();
    RewardScreen& levelEnd = Screen();
    store.Promise(ads, "free cash");
    ads.ShowRewardedAd();
    levelEnd.Promise(ads, "double reward");
    // Asking again does not start another video, yet the second promise stays in the list.
    ads.ShowRewardedAd();  // the first video is still on screen
    EXPECT_TRUE(paid.empty());
    Watch(3.1);
    // One full viewing earns one reward, and that reward pays the whole list, oldest first.
    EXPECT_EQ(paid, (std::vector<std::string>{"free cash", "double reward"}));
    EXPECT_TRUE(ads.rewardedSuccess.Empty());
    // Raises the event by hand. With the list already emptied, a second reward finds nothing to
    // pay again.
    ads.OnUserEarnedRewardEvent.Invoke();
    EXPECT_EQ(paid.size(), 2u) << "each payout runs once";
}

TEST_F(AdsManagerTest, AnEarnedRewardWithNothingPendingPaysNothingAndLosesNothingLater) {
    AdsManager& ads = Ready();
    // Stands for a reward earned while no promise is pending. It must not be saved up: the promise
    // added next is still counted as pending and waits for its own event.
    ads.OnUserEarnedRewardEvent.Invoke();
    EXPECT_TRUE(paid.empty());
    Screen().Promise(ads, "grenade");
    EXPECT_EQ(ads.rewardedSuccess.Count(), 1u);
    ads.OnUserEarnedRewardEvent.Invoke();
    EXPECT_EQ(paid, std::vector<std::string>{"grenade"});
}

TEST_F(AdsManagerTest, ClosedEarlyPaysNothingAndThePayoutWaitsForTheNextEarnedReward) {
    AdsManager& ads = Ready();
    Screen().Promise(ads, "health kit");
    ads.ShowRewardedAd();
    Watch(1);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(ads.rewardedSuccess.Count(), 1u);
    // The early close came 1 second after the show, so this reaches 3 seconds in total; the reload
    // at 2 plus its 0.5 second load is done by 2.5.
    world->RunSeconds(2);  // the reload 2 s after the show, and its load
    ASSERT_TRUE(ads.rewardedAd->IsLoaded());
    Screen().Promise(ads, "cash");
    ads.ShowRewardedAd();
    Watch(3.1);
    // The earlier promise was kept through the early close and is paid first by the next full
    // viewing.
    EXPECT_EQ(paid, (std::vector<std::string>{"health kit", "cash"}));
}

TEST_F(AdsManagerTest, AShowAtTimeScaleZeroReloadsOnlyOnceGameTimeMovesAgain) {
    AdsManager& ads = Ready();
    // A reload puts a new object in rewardedAd, so a changed pointer is the sign that one has
    // happened.
    const kits::RewardedAd* shown = ads.rewardedAd.get();
    world->GetTime().timeScale = 0;
    ads.ShowRewardedAd();
    Watch(3.1);
    world->RunSeconds(5);
    EXPECT_EQ(ads.rewardedAd.get(), shown) << "the reload waits for game time";
    world->GetTime().timeScale = 1;
    // None of the paused seconds counted. At 1.9 moving seconds the 2 second wait is still open,
    // and at 2.1 it is over.
    world->RunSeconds(1.9);
    EXPECT_EQ(ads.rewardedAd.get(), shown);
    world->RunSeconds(0.2);
    EXPECT_NE(ads.rewardedAd.get(), shown);
}

TEST_F(AdsManagerTest, AShowBeforeAnyVideoExistsLogsAndSchedulesALoad) {
    engine::LogCapture log;
    AdsManager& ads = Create();
    // Called before the first step, so Start has not yet asked for initialisation and there is no
    // ad to show.
    ads.ShowRewardedAd();
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet"));
    EXPECT_EQ(ads.rewardedAd, nullptr);
    world->RunSeconds(2.05);
    EXPECT_NE(ads.rewardedAd, nullptr);
}

TEST_F(AdsManagerTest, NoFillRaisesFailedToLoadAndAShowThenFailsToShow) {
    // The adapter is ready but no ad is supplied, so initialisation succeeds and only the load
    // fails.
    AdsManager& ads = Create({{"Main", kits::AdapterState::Ready, ""}}, false);
    std::vector<std::string> raised;
    auto listen = [&](engine::EventList& list, std::string name) {
        // The name is copied into the listener because the parameter ends with this call; raised
        // is captured by reference and lives as long as the test.
        list.AddListener([&raised, name] { raised.push_back(name); });
    };
    listen(ads.OnAdLoadedEvent, "loaded");
    listen(ads.OnAdFailedToLoadEvent, "failed to load");
    listen(ads.OnAdFailedToShowEvent, "failed to show");
    world->RunSeconds(1);
    EXPECT_EQ(raised, std::vector<std::string>{"failed to load"});
    Screen().Promise(ads, "cash");
    // An ad object that failed to load is shown here, which raises an event, unlike the case with
    // no ad at all, which only logs.
    ads.ShowRewardedAd();
    world->Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"failed to load", "failed to show"}));
    EXPECT_TRUE(paid.empty());
    // A show that fails keeps the promise, so a later reward can still pay it.
    EXPECT_EQ(ads.rewardedSuccess.Count(), 1u);
}

TEST_F(AdsManagerTest, AWatchedVideoRaisesTheNotificationsInOrder) {
    AdsManager& ads = Create();
    std::vector<std::string> raised;
    auto listen = [&](engine::EventList& list, std::string name) {
        list.AddListener([&raised, name] { raised.push_back(name); });
    };
    listen(ads.OnAdLoadedEvent, "loaded");
    listen(ads.OnAdOpeningEvent, "opening");
    listen(ads.OnUserEarnedRewardEvent, "earned");
    listen(ads.OnAdClosedEvent, "closed");
    // The listeners are attached before any step, so the very first load is heard as well.
    world->RunSeconds(1);
    Screen().Promise(ads, "cash");
    ads.ShowRewardedAd();
    // Counted from the show, the replacement is requested at 2 seconds and loaded at 2.5, ahead of
    // the reward at 3.
    Watch(3.1);
    // The fresh video requested 2 s after the show loads while the first one still plays.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"loaded", "opening", "loaded", "earned", "closed"}));
    EXPECT_EQ(paid, std::vector<std::string>{"cash"});
}

TEST_F(AdsManagerTest, ADuplicateRemovesItselfAndTheFirstKeepsItsPayoutsAndItsVideo) {
    AdsManager& first = Ready();
    Screen().Promise(first, "cash");
    // Holding a share keeps the object alive, so an equal pointer later really means the same
    // video.
    const std::shared_ptr<kits::RewardedAd> video = first.rewardedAd;
    // Capturing starts after the first controller has initialised, so a completion message in this
    // log could only come from the copy.
    engine::LogCapture log;
    world->CreateObject("AdsManagerCopy").AddComponent<AdsManager>();
    world->RunSeconds(1);
    EXPECT_EQ(world->Find("AdsManagerCopy"), nullptr);
    EXPECT_EQ(AdsManager::instance.Get(), &first);
    EXPECT_EQ(world->FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(first.rewardedAd, video);
    // The copy's removal must not take down state it shares with the first controller, so the
    // video has to stay loaded.
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(first.rewardedSuccess.Count(), 1u);
    EXPECT_FALSE(log.Contains("Initialization complete")) << "the copy initialised again";
    first.ShowRewardedAd();
    Watch(3.1);
    EXPECT_EQ(paid, std::vector<std::string>{"cash"});
}

TEST_F(AdsManagerTest, APayoutWhoseScreenWasLeftIsDroppedAndTheOthersStillPay) {
    AdsManager& ads = Ready();
    RewardScreen& gone = Screen();
    gone.Promise(ads, "double reward");
    Screen().Promise(ads, "cash");
    // The reference is dead after this line; only the payout registered for it remains in the
    // list.
    world->DestroyImmediate(gone.GetGameObject());
    engine::LogCapture log;
    ads.ShowRewardedAd();
    Watch(3.1);
    // Dropping the first entry must not stop the loop that pays the ones behind it.
    EXPECT_EQ(paid, std::vector<std::string>{"cash"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pending reward was dropped"));
    EXPECT_TRUE(ads.rewardedSuccess.Empty());
}

TEST_F(AdsManagerTest, TheControllerSurvivesSceneLoadsWithItsVideoOnScreen) {
    AdsManager& ads = Ready();
    Screen().Promise(ads, "cash");
    ads.ShowRewardedAd();
    // The load destroys the promising screen along with the old scene, while the controller and
    // the playing video carry on.
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("StoryOne_Levels"));
    EXPECT_EQ(AdsManager::instance.Get(), &ads);
    EXPECT_TRUE(Video().IsPlaying());
    // Only playing time passes, without a close, so the video runs out on its own.
    world->RunSeconds(3.1);
    EXPECT_TRUE(paid.empty()) << "the screen that promised it is gone with its scene";
    EXPECT_TRUE(ads.rewardedSuccess.Empty());
}

TEST_F(AdsManagerTest, TheMediationTestSuiteOpensAndItsDismissalIsLogged) {
    AdsManager& ads = Ready();
    engine::LogCapture log;
    ads.ShowMediationTestSuite();
    engine::Object* suite = world->Find("AdsOverlay/MediationTest");
    ASSERT_NE(suite, nullptr);
    EXPECT_TRUE(suite->ActiveInHierarchy());
    EXPECT_FALSE(log.Contains("HandleMediationTestSuiteDismissed event received"));
    // Invokes the button's listeners directly, as a click would.
    world->Find("AdsOverlay/MediationTest/Window/CloseButton")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_TRUE(log.Contains("HandleMediationTestSuiteDismissed event received"));
    // The suite is hidden and not destroyed, so the pointer found earlier can still be used.
    EXPECT_FALSE(suite->ActiveInHierarchy());
}

TEST_F(AdsManagerTest, ARewardedInterstitialLoadsShowsAndPaysThePendingRewardsOnDismissal) {
    AdsManager& ads = Ready();
    engine::LogCapture log;
    ads.RequestAndLoadRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains("Requesting Rewarded Interstitial Ad"));
    // Just past the 0.5 second load.
    world->RunSeconds(0.6);
    EXPECT_TRUE(ads.IsRewardedinterstitalAvailble());
    EXPECT_TRUE(log.Contains("RewardedInterstitialAd loaded."));

    for (const char* watched : {"watched", "closed early"}) {
        SCOPED_TRACE(watched);
        // Compares as std::string, because comparing the two char pointers would compare
        // addresses.
        const bool toTheEnd = std::string(watched) == "watched";
        // Log and payouts are cleared for each pass, so the second cannot succeed on traces of the
        // first.
        log.Clear();
        paid.clear();
        if (!ads.IsRewardedinterstitalAvailble()) world->RunSeconds(1);  // the reload
        ASSERT_TRUE(ads.IsRewardedinterstitalAvailble());
        Screen().Promise(ads, "cash");
        ads.ShowRewardedInterstitialAd();
        world->Step();
        EXPECT_TRUE(log.Contains("Rewarded Interstitial presented."));
        Watch(toTheEnd ? 3.1 : 1);
        // The reward line appears only after a full viewing; it is the one expected difference
        // between the two passes.
        EXPECT_EQ(log.Contains("User Rewarded: 1"), toTheEnd);
        EXPECT_TRUE(paid.empty()) << "paid on the frame after the dismissal";
        // The dismissal is handled a frame later, whereas a rewarded video has already paid by the
        // time Watch returns.
        world->Step();
        EXPECT_TRUE(log.Contains("Rewarded Interstitial dismissed."));
        EXPECT_EQ(paid, std::vector<std::string>{"cash"}) << "paid on dismissal either way";
    }
}

TEST_F(AdsManagerTest, TheReloadDuringAnInterstitialIsKeptWhenTheShownOneIsDismissed) {
    AdsManager& ads = Ready();
    ads.RequestAndLoadRewardedInterstitialAd();
    world->RunSeconds(0.6);
    const auto shown = ads.rewardedInterstitialAd;
    ads.ShowRewardedInterstitialAd();
    world->RunSeconds(2.6);  // the reload 2 s after the show, loaded 0.5 s later
    const auto reloaded = ads.rewardedInterstitialAd;
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, shown);
    // Closes at 2.6 + 0.5 = 3.1 seconds, when the field already holds the replacement. The
    // dismissal of the old ad must not clear it, or the fresh one would be lost.
    Watch(0.5);
    EXPECT_EQ(ads.rewardedInterstitialAd, reloaded);
}

TEST_F(AdsManagerTest, RewardedInterstitialFailuresAreLoggedAndLeaveNothingHeld) {
    AdsManager& ads = Create({{"Main", kits::AdapterState::Ready, ""}}, false);
    // Lets the start-up load finish first, so the messages captured below come from the
    // interstitial calls.
    world->RunSeconds(1);
    engine::LogCapture log;
    // With nothing held, the show only logs, but it still schedules a load 2 seconds later.
    ads.ShowRewardedInterstitialAd();
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    world->RunSeconds(2.05);
    EXPECT_TRUE(log.Contains("Requesting Rewarded Interstitial Ad")) << "reload 2 s after a show";
    // Enough for the 0.5 second load to come back as a failure.
    world->RunSeconds(0.6);
    EXPECT_TRUE(log.Contains("RewardedInterstitialAd load failed, error: No fill"));
    EXPECT_FALSE(ads.IsRewardedinterstitalAvailble());
}

}  // namespace
}  // namespace game
