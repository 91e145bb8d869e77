/*
 * Gives the ads tests a world whose time they move by hand with Seconds and Frames. The
 * constructor registers types, builds the world and its systems, then fetches and configures the
 * ads layer, in that order. A test makes an ad, has its events recorded as strings, advances time
 * and compares the list.
 */
#pragma once
// A headless world on the virtual clock with the game's assets (for the overlay prefab) and the
// ads layer set up with short loads and videos, plus a recorder of an ad's events in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_module.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/register_ads_types.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace kits::testing {

class AdsWorld : public ::testing::Test {
  protected:
    AdsWorld() {
        engine::RegisterEngineTypes();
        RegisterAdsTypes();
        engine::WorldOptions options;
        options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
        world = std::make_unique<engine::World>(std::move(options));
        engine::AddDefaultSystems(*world);
        engine::InstallSceneModule(*world);
        ads = &MobileAds::In(*world);
        AdsConfig config;
        // Tests step around these times: 0.6 s outlasts a load, 1.9 s stops short of the video's
        // end and 2.1 s passes it.
        config.loadSeconds = 0.5f;
        config.videoSeconds = 2;
        config.rewardAmount = 10;
        // One adapter in each of two states, so status reports can be checked for both.
        config.adapters = {{"First", AdapterState::Ready, ""},
                           {"Second", AdapterState::NotReady, ""}};
        ads->Configure(config);
    }
    // Shuts down while the members still exist. They are destroyed in reverse order, events before
    // world, and recorded handlers hold a reference to events.
    ~AdsWorld() override { world->Shutdown(); }

    void Seconds(double seconds) { world->RunSeconds(seconds); }
    void Frames(int frames) { world->RunFrames(frames); }

    RewardedVideoOverlay& Overlay() {
        RewardedVideoOverlay* overlay = ads->VideoOverlay();
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }

    // Every event of `ad`, in the order raised ("loaded", "earned 10", "closed", ...).
    std::vector<std::string>& Record(RewardedAd& ad) {
        // Handlers write to the fixture's one list, so events of several recorded ads end up mixed
        // in the order raised.
        auto& log = events;
        ad.OnAdLoaded.Add([&log] { log.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([&log](const AdError& e) {
            log.push_back("failed to load " + std::to_string(e.code));
        });
        ad.OnAdOpening.Add([&log] { log.push_back("opening"); });
        ad.OnAdFailedToShow.Add([&log](const AdError& e) {
            log.push_back("failed to show " + std::to_string(e.code));
        });
        ad.OnAdClosed.Add([&log] { log.push_back("closed"); });
        ad.OnUserEarnedReward.Add([&log](const Reward& r) {
            log.push_back("earned " + std::to_string(static_cast<int>(r.amount)));
        });
        return events;
    }

    // Records before loading, waits past the 0.5 s load, then clears events so that the caller
    // starts with an empty list; events of earlier ads go too.
    std::shared_ptr<RewardedAd> LoadedAd() {
        auto ad = std::make_shared<RewardedAd>(*ads, "unit");
        Record(*ad);
        ad->LoadAd(AdRequest::Builder().AddKeyword("game").Build());
        Seconds(0.6);
        EXPECT_TRUE(ad->IsLoaded());
        events.clear();
        return ad;
    }

    std::unique_ptr<engine::World> world;
    MobileAds* ads = nullptr;
    std::vector<std::string> events;
};

}  // namespace kits::testing
