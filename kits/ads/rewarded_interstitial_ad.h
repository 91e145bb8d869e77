// A rewarded interstitial: loaded through a static call whose completion gets the ad or an
// error, then shown with an earned-reward callback. Its full-screen events are presented,
// dismissed (closed, whether or not the reward was earned) and failed to present.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "kits/ads/ad_error.h"
#include "kits/ads/ad_request.h"
#include "kits/ads/reward.h"

namespace kits {

class MobileAds;

class RewardedInterstitialAd : public std::enable_shared_from_this<RewardedInterstitialAd> {
  public:
    // Exactly one of the two is set.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<AdError>& error)>;

    // Answers after the configured load time, on the main thread: the ad, or the reason it
    // did not load (empty unit id, no fill).
    static void Load(MobileAds& ads, const std::string& adUnitId, const AdRequest& request,
                     LoadCallback onComplete);

    RewardedInterstitialAd(MobileAds& ads, std::string adUnitId);

    // Plays it; `onEarned` runs when it was watched to the end. An ad shows once: a second
    // Show fails to present.
    void Show(std::function<void(const Reward&)> onEarned);

    const std::string& AdUnitId() const { return adUnitId_; }

    engine::StaticEvent<> OnAdDidPresentFullScreenContent{"ads: interstitial presented"};
    engine::StaticEvent<> OnAdDidDismissFullScreenContent{"ads: interstitial dismissed"};
    engine::StaticEvent<const AdError&> OnAdFailedToPresentFullScreenContent{
        "ads: interstitial failed to present"};

  private:
    engine::Ref<MobileAds> ads_;
    std::string adUnitId_;
    bool shown_ = false;
};

}  // namespace kits
