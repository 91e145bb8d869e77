/*
 * Drives one rewarded video through its states, from loading to closed, and raises an event at
 * each outcome. Load results and show failures arrive through MobileAds::Deliver, while opening,
 * reward and closing follow the video overlay directly. Pending answers and the playing video hold
 * a shared pointer to the ad, so it must be owned by a shared_ptr before LoadAd or Show is called.
 */
#include "kits/ads/rewarded_ad.h"

#include <utility>

#include "engine/core/log.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace kits {

RewardedAd::RewardedAd(MobileAds& ads, std::string adUnitId)
    : ads_(&ads), adUnitId_(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest& request) {
    // A load under way or a playing video is left alone. From Loaded, Failed or Done a new load
    // may start, so one object can serve several videos.
    if (!ads_ || state_ == State::Loading || state_ == State::Showing) return;
    request_ = request;
    state_ = State::Loading;
    ads_->Deliver(
        [self = shared_from_this()] {
            // Whether there is fill is decided when the answer runs; only the delay was fixed at
            // the call.
            const AdsConfig& config = self->ads_->Config();
            if (self->adUnitId_.empty()) {
                self->state_ = State::Failed;
                self->OnAdFailedToLoad.Raise(
                    AdError{AdError::InvalidRequest, "Invalid request: the ad unit id is empty."});
            } else if (!config.fills) {
                self->state_ = State::Failed;
                self->OnAdFailedToLoad.Raise(
                    AdError{AdError::NoFill, "No fill: no video is available for this unit."});
            } else {
                self->state_ = State::Loaded;
                self->OnAdLoaded.Raise();
            }
        },
        ads_->Config().loadSeconds);
}

void RewardedAd::Show() {
    if (!ads_) return;
    switch (state_) {
        case State::Loaded:
            break;
        case State::Showing:
        case State::Done:
            return FailToShow({AdError::AlreadyShown, "The ad has already been shown."});
        default:
            return FailToShow({AdError::NotReady, "The ad is not ready to be shown."});
    }
    RewardedVideoOverlay* overlay = ads_->VideoOverlay();
    if (!overlay) return FailToShow({AdError::InternalError, "The video overlay is missing."});
    const AdsConfig& config = ads_->Config();
    RewardedVideoOverlay::Playback playback;
    playback.title = config.videoTitle;
    playback.seconds = config.videoSeconds;
    // The overlay holds the ad while it plays, so a video that its owner dropped still reports.
    playback.onEarned = [self = shared_from_this(),
                         reward = Reward{config.rewardType, config.rewardAmount}] {
        self->OnUserEarnedReward.Raise(reward);
    };
    playback.onClosed = [self = shared_from_this()] {
        self->state_ = State::Done;
        self->OnAdClosed.Raise();
    };
    // A refusal leaves the state at Loaded, so the same ad can be shown once the other video has
    // closed.
    if (!overlay->Play(std::move(playback))) {
        return FailToShow({AdError::InternalError, "Another ad is being shown."});
    }
    // Set before the event, so listeners already see Showing.
    state_ = State::Showing;
    OnAdOpening.Raise();
}

void RewardedAd::FailToShow(AdError error) {
    ads_->Deliver([self = shared_from_this(), error = std::move(error)] {
        self->OnAdFailedToShow.Raise(error);
    });
}

}  // namespace kits
