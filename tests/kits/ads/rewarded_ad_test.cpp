/*
 * Follows a rewarded ad through load, show, reward and close by comparing the recorded event list
 * at chosen moments. Load results come after the configured 0.5 s, opening and closed are raised
 * inside Show and the close click, the reward comes when the 2 s video ends, and a refused show is
 * reported on the next frame. Tests that run several rows in one world clear the list so that old
 * events do not count.
 */
#include "kits/ads/rewarded_ad.h"

#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace kits::testing {
namespace {

using Events = std::vector<std::string>;

class RewardedAdTest : public AdsWorld {};

TEST_F(RewardedAdTest, LoadAnswersAfterTheLoadTimeWithLoadedOrTheReason) {
    struct Case {
        const char* what;
        bool fills;
        const char* unit;
        Events expected;
    };
    // The last row has fills on, so error 1 comes from the empty unit id alone.
    const Case cases[] = {
        {"a unit that fills", true, "unit", {"loaded"}},
        {"no fill", false, "unit", {"failed to load 3"}},
        {"no unit id", true, "", {"failed to load 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes a copy of the current settings. fills is set in each row, so the false of the
        // second does not reach the third.
        AdsConfig config = ads->Config();
        config.fills = c.fills;
        ads->Configure(config);
        events.clear();
        auto ad = std::make_shared<RewardedAd>(*ads, c.unit);
        Record(*ad);
        ad->LoadAd(AdRequest::Builder().AddKeyword("game").Build());
        Seconds(0.4);
        EXPECT_TRUE(events.empty()) << "answered before the load time";
        Seconds(0.2);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(ad->IsLoaded(), c.expected == Events{"loaded"});
        EXPECT_EQ(ad->Request().Keywords(), std::vector<std::string>{"game"});
    }
}

TEST_F(RewardedAdTest, WatchedToTheEndEarnsThenClosesOnTheCloseButton) {
    auto ad = LoadedAd();
    ad->Show();
    EXPECT_EQ(events, Events{"opening"});
    EXPECT_TRUE(Overlay().GetGameObject().ActiveInHierarchy());
    Seconds(1.9);
    EXPECT_EQ(events, Events{"opening"}) << "earned before the video ended";
    // The end of the video pays the reward but leaves the overlay up; closing waits for the
    // button.
    Seconds(0.2);
    EXPECT_EQ(events, (Events{"opening", "earned 10"}));
    Overlay().OnClick_Close();
    EXPECT_EQ(events, (Events{"opening", "earned 10", "closed"}));
    EXPECT_FALSE(Overlay().GetGameObject().ActiveInHierarchy());
}

TEST_F(RewardedAdTest, ClosedEarlyReportsClosedOnly) {
    auto ad = LoadedAd();
    ad->Show();
    Seconds(1);
    Overlay().OnClick_Close();
    // Runs on past the 2 s mark, where a countdown left running would still pay the reward.
    Seconds(3);
    EXPECT_EQ(events, (Events{"opening", "closed"}));
}

TEST_F(RewardedAdTest, TheCountdownRunsOnRealTimeWhileTheGameClockIsStopped) {
    auto ad = LoadedAd();
    // The clock is stopped after loading, so this covers the video's countdown and not the load.
    world->GetTime().timeScale = 0;
    ad->Show();
    Seconds(2.1);
    EXPECT_EQ(events, (Events{"opening", "earned 10"}));
}

TEST_F(RewardedAdTest, ShowingWhatCannotBeShownFailsToShowOnTheNextFrame) {
    struct Case {
        const char* what;
        bool load;        // wait for the load to finish first
        int showsBefore;  // shows already done (and closed)
        const char* expected;
    };
    const Case cases[] = {
        {"never loaded", false, 0, "failed to show 4"},
        {"still loading", true, -1, "failed to show 4"},
        {"already shown", true, 1, "failed to show 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto ad = std::make_shared<RewardedAd>(*ads, "unit");
        Record(*ad);
        if (c.load) ad->LoadAd(AdRequest());
        // -1 marks the still loading row: it skips this wait and, like 0, makes the loop below run
        // no times. The already shown row waits, then shows and closes once.
        if (c.showsBefore >= 0 && c.load) Seconds(0.6);
        for (int i = 0; i < c.showsBefore; ++i) {
            ad->Show();
            Overlay().OnClick_Close();
        }
        // Drops loaded, opening and closed from the preparation, leaving just the answer to the
        // last Show.
        events.clear();
        ad->Show();
        EXPECT_TRUE(events.empty()) << "answered in the same frame";
        Frames(1);
        EXPECT_EQ(events, Events{c.expected});
    }
}

TEST_F(RewardedAdTest, ASecondVideoWhileOneIsOnScreenFailsToShow) {
    auto first = LoadedAd();
    auto second = LoadedAd();
    first->Show();
    // Removes the first ad's opening event, as both ads write to the same list.
    events.clear();
    second->Show();
    Frames(1);
    EXPECT_EQ(events, Events{"failed to show 0"});
    EXPECT_TRUE(Overlay().IsPlaying());
}

TEST_F(RewardedAdTest, AVideoDroppedByItsOwnerStillReportsItsEnd) {
    auto ad = LoadedAd();
    ad->Show();
    std::weak_ptr<RewardedAd> watch = ad;
    // Gives up the test's own reference; watch observes the ad without keeping it alive.
    ad.reset();
    ASSERT_FALSE(watch.expired()) << "the overlay holds the video while it plays";
    Seconds(2.1);
    Overlay().OnClick_Close();
    EXPECT_EQ(events, (Events{"opening", "earned 10", "closed"}));
    EXPECT_TRUE(watch.expired()) << "released once closed";
}

TEST_F(RewardedAdTest, AMissingOverlayPrefabFailsEveryShowWithOneError) {
    AdsConfig config = ads->Config();
    config.overlayPrefab = "prefabs/ui/no_such_overlay.prefab.json";
    ads->Configure(config);
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        auto ad = LoadedAd();
        ad->Show();
        Frames(1);
        EXPECT_EQ(events, Events{"failed to show 0"});
    }
    // Both shows fail, but the log may hold the prefab error just once, so the second failure must
    // not log it again.
    int overlayErrors = 0;
    for (const auto& line : log.Entries()) {
        if (line.level == engine::LogLevel::Error &&
            line.text.find("overlay \"prefabs/ui/no_such_overlay") != std::string::npos) {
            ++overlayErrors;
        }
    }
    EXPECT_EQ(overlayErrors, 1);
}

TEST_F(RewardedAdTest, TheOverlayAndTheLayerSurviveASceneLoadMidVideo) {
    auto ad = LoadedAd();
    ad->Show();
    // An ordinary object that has to vanish, as proof that the clearing took place.
    world->CreateObject("SceneThing");
    world->DestroyAllExceptSurvivors();
    EXPECT_EQ(world->Find("SceneThing"), nullptr);
    ASSERT_NE(world->Find("AdsOverlay/RewardedVideo/CloseButton"), nullptr);
    EXPECT_EQ(&MobileAds::In(*world), ads) << "the ads layer survives too";
    EXPECT_TRUE(Overlay().IsPlaying());
}

}  // namespace
}  // namespace kits::testing
