/*
 * Plays one simulated video at a time: Play starts the countdown, Update runs it down and reports
 * the reward, and the close button ends it. The overlay stays up after the reward until it is
 * closed, and closing early reports closed without a reward.
 */
#include "kits/ads/rewarded_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kits {

void RewardedVideoOverlay::Reflect(engine::TypeBuilder<RewardedVideoOverlay>& t) {
    t.Field("titleText", &RewardedVideoOverlay::titleText);
    t.Field("countdownText", &RewardedVideoOverlay::countdownText);
    t.Field("progressBar", &RewardedVideoOverlay::progressBar);
    t.Field("countdownFormat", &RewardedVideoOverlay::countdownFormat);
    t.Field("earnedText", &RewardedVideoOverlay::earnedText);
    t.Method("OnClick_Close", &RewardedVideoOverlay::OnClick_Close);
}

bool RewardedVideoOverlay::Play(Playback playback) {
    if (playing_) return false;
    playback_ = std::move(playback);
    // A negative length becomes zero, so the reward comes with the next Update.
    remaining_ = std::max(0.0f, playback_.seconds);
    playing_ = true;
    earned_ = false;
    if (titleText) titleText->text = playback_.title;
    GetGameObject().SetActive(true);
    Show();
    return true;
}

void RewardedVideoOverlay::OnClick_Close() {
    if (!playing_) return;
    // Cleared before the callback, or a Play made from onClosed would be refused.
    playing_ = false;
    GetGameObject().SetActive(false);
    // The callbacks may start the next video: take them out before calling.
    Playback ended = std::exchange(playback_, {});
    if (ended.onClosed) ended.onClosed();
}

void RewardedVideoOverlay::Update() {
    // The earned_ check keeps the reward from being reported again on each frame until closing.
    if (!playing_ || earned_) return;
    remaining_ = std::max(0.0f, remaining_ - GetWorld().GetTime().unscaledDeltaTime);
    if (remaining_ <= 0) {
        earned_ = true;
        Show();
        if (playback_.onEarned) playback_.onEarned();
        return;
    }
    Show();
}

void RewardedVideoOverlay::Show() {
    if (countdownText) {
        std::string text = earned_ ? earnedText : countdownFormat;
        if (!earned_) {
            // With 2.3 seconds left the text says 3, and 0 is not shown while time remains.
            const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining_)));
            if (auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, seconds);
        }
        countdownText->text = std::move(text);
    }
    if (progressBar) {
        // Avoids dividing by zero; a zero-length video shows a full bar. With 7.5 of 30 seconds
        // left the fill is 0.75.
        const float length = playback_.seconds > 0 ? playback_.seconds : 1;
        progressBar->SetFillAmount(1 - remaining_ / length);
    }
}

}  // namespace kits
