// One rewarded video of an ad unit: load it, then show it. Every outcome is an event: loaded,
// failed to load, opening, failed to show, closed, and the viewer earned the reward (raised
// before closed when the video was watched to the end). Events come on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "kits/ads/ad_error.h"
#include "kits/ads/ad_request.h"
#include "kits/ads/reward.h"

namespace kits {

class MobileAds;

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
  public:
    enum class State { New, Loading, Loaded, Failed, Showing, Done };

    RewardedAd(MobileAds& ads, std::string adUnitId);

    // The answer comes after the configured load time: loaded, or failed to load when the unit
    // id is empty or the layer has no video to fill it.
    void LoadAd(const AdRequest& request);
    // Opens the video when loaded; otherwise (still loading, failed, already shown) raises
    // failed to show on the next frame.
    void Show();

    bool IsLoaded() const { return state_ == State::Loaded; }
    State GetState() const { return state_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    const AdRequest& Request() const { return request_; }

    engine::StaticEvent<> OnAdLoaded{"ads: rewarded video loaded"};
    engine::StaticEvent<const AdError&> OnAdFailedToLoad{"ads: rewarded video failed to load"};
    engine::StaticEvent<> OnAdOpening{"ads: rewarded video opening"};
    engine::StaticEvent<const AdError&> OnAdFailedToShow{"ads: rewarded video failed to show"};
    engine::StaticEvent<> OnAdClosed{"ads: rewarded video closed"};
    engine::StaticEvent<const Reward&> OnUserEarnedReward{"ads: rewarded video reward"};

  private:
    void FailToShow(AdError error);

    engine::Ref<MobileAds> ads_;
    std::string adUnitId_;
    AdRequest request_;
    State state_ = State::New;
};

}  // namespace kits
