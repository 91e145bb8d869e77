/*
 * Tests the rewarded interstitial, whose static Load hands over either a finished ad or an error
 * through a callback. The fixture's Load turns that into a return value, null on failure, with the
 * error code noted in events, and attaches the presentation handlers to a loaded ad. The reward
 * goes to the callback given to Show instead of to an event.
 */
#include "kits/ads/rewarded_interstitial_ad.h"

#include <gtest/gtest.h>

#include "ads_world.h"

namespace kits::testing {
namespace {

using Events = std::vector<std::string>;

class RewardedInterstitialAdTest : public AdsWorld {
  protected:
    std::shared_ptr<RewardedInterstitialAd> Load(const std::string& unit) {
        std::shared_ptr<RewardedInterstitialAd> loaded;
        RewardedInterstitialAd::Load(
            *ads, unit, AdRequest(),
            [&](std::shared_ptr<RewardedInterstitialAd> ad, const std::optional<AdError>& error) {
                loaded = std::move(ad);
                if (error) events.push_back("error " + std::to_string(error->code));
            });
        // The callback writes to the local loaded, so this wait must outlast the 0.5 s load before
        // the function returns.
        Seconds(0.6);
        if (loaded) {
            loaded->OnAdDidPresentFullScreenContent.Add([this] { events.push_back("presented"); });
            loaded->OnAdDidDismissFullScreenContent.Add([this] { events.push_back("dismissed"); });
            loaded->OnAdFailedToPresentFullScreenContent.Add(
                [this](const AdError&) { events.push_back("failed to present"); });
        }
        return loaded;
    }
};

TEST_F(RewardedInterstitialAdTest, LoadCompletesWithTheAdOrTheReason) {
    EXPECT_NE(Load("unit"), nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Load(""), nullptr);
    AdsConfig config = ads->Config();
    config.fills = false;
    ads->Configure(config);
    EXPECT_EQ(Load("unit"), nullptr);
    // The successful load added nothing, so the list holds the two failures in order: empty unit
    // id, then no fill.
    EXPECT_EQ(events, (Events{"error 1", "error 3"}));
}

TEST_F(RewardedInterstitialAdTest, WatchedOrClosedEarlyItIsDismissedAndPaysOnlyWhenWatched) {
    struct Case {
        const char* what;
        // Seconds before the close click, against a 2 s video: 2.1 reaches the reward and 1.0 does
        // not.
        double watch;
        Events expected;
    };
    const Case cases[] = {
        {"watched", 2.1, {"presented", "earned 10", "dismissed"}},
        {"closed early", 1.0, {"presented", "dismissed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ad = Load("unit");
        events.clear();
        ad->Show([this](const Reward& r) {
            events.push_back("earned " + std::to_string(static_cast<int>(r.amount)));
        });
        Seconds(c.watch);
        Overlay().OnClick_Close();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(RewardedInterstitialAdTest, ItShowsOnce) {
    auto ad = Load("unit");
    ad->Show({});
    Overlay().OnClick_Close();
    events.clear();
    // The first Show used the ad up, even though it was closed at once. An empty reward callback
    // is accepted in both calls.
    ad->Show({});
    Frames(1);
    EXPECT_EQ(events, Events{"failed to present"});
}

}  // namespace
}  // namespace kits::testing
