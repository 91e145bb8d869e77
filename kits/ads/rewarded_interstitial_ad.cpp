/*
 * Loads a rewarded interstitial through a delayed answer and plays it on the shared video overlay.
 * The ad object exists only once loading succeeds, so there is no loading state to track, just
 * whether it was shown. Failures to present are delivered later, but presented is raised inside
 * Show itself.
 */
#include "kits/ads/rewarded_interstitial_ad.h"

#include <utility>

#include "kits/ads/mobile_ads.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace kits {

void RewardedInterstitialAd::Load(MobileAds& ads, const std::string& adUnitId,
                                  const AdRequest& /*request*/, LoadCallback onComplete) {
    ads.Deliver(
        [ads = engine::Ref<MobileAds>(&ads), adUnitId, onComplete = std::move(onComplete)] {
            // With the ads layer gone or no callback given, the load ends without an answer.
            if (!ads || !onComplete) return;
            if (adUnitId.empty()) {
                onComplete(nullptr, AdError{AdError::InvalidRequest,
                                            "Invalid request: the ad unit id is empty."});
            } else if (!ads->Config().fills) {
                onComplete(nullptr, AdError{AdError::NoFill,
                                            "No fill: no video is available for this unit."});
            } else {
                // Show calls shared_from_this, which needs the ad to be owned by a shared_ptr from
                // the start.
                onComplete(std::make_shared<RewardedInterstitialAd>(*ads, adUnitId), std::nullopt);
            }
        },
        ads.Config().loadSeconds);
}

RewardedInterstitialAd::RewardedInterstitialAd(MobileAds& ads, std::string adUnitId)
    : ads_(&ads), adUnitId_(std::move(adUnitId)) {}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onEarned) {
    if (!ads_) return;
    auto fail = [this](std::string message) {
        ads_->Deliver([self = shared_from_this(), message = std::move(message)] {
            self->OnAdFailedToPresentFullScreenContent.Raise(
                AdError{AdError::AlreadyShown, message});
        });
    };
    if (shown_) return fail("The ad has already been shown.");
    RewardedVideoOverlay* overlay = ads_->VideoOverlay();
    if (!overlay) return fail("The video overlay is missing.");
    const AdsConfig& config = ads_->Config();
    RewardedVideoOverlay::Playback playback;
    playback.title = config.videoTitle;
    playback.seconds = config.videoSeconds;
    // The captured self is not used in the body; it keeps the ad alive while the video plays.
    playback.onEarned = [self = shared_from_this(), onEarned = std::move(onEarned),
                         reward = Reward{config.rewardType, config.rewardAmount}] {
        if (onEarned) onEarned(reward);
    };
    playback.onClosed = [self = shared_from_this()] {
        self->OnAdDidDismissFullScreenContent.Raise();
    };
    if (!overlay->Play(std::move(playback))) return fail("Another ad is being shown.");
    // Set only after Play accepts, so an ad refused because another was playing can be tried
    // again.
    shown_ = true;
    OnAdDidPresentFullScreenContent.Raise();
}

}  // namespace kits
