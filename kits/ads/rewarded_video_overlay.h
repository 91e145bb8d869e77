// The desktop stand-in for a full-screen video ad: a title, a countdown and a progress bar that
// run on real time (the game may have stopped its own clock behind it) and a close button that
// works at any moment. Played to the end it reports the reward earned; closing reports closed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kits {

class RewardedVideoOverlay : public engine::Component {
  public:
    struct Playback {
        std::string title;
        float seconds = 0;
        std::function<void()> onEarned;
        std::function<void()> onClosed;
    };

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Image> progressBar;
    // Shown while counting down and once the reward is earned; the number is the whole seconds
    // left, rounded up.
    std::string countdownFormat = "Reward in {}";
    std::string earnedText = "Reward earned!";

    static void Reflect(engine::TypeBuilder<RewardedVideoOverlay>& t);

    // Shows the overlay and starts the countdown. Refused (false) while another video plays.
    bool Play(Playback playback);
    bool IsPlaying() const { return playing_; }
    float Remaining() const { return remaining_; }

    // The close button.
    void OnClick_Close();

    void Update() override;

  private:
    void Show();

    Playback playback_;
    float remaining_ = 0;
    bool playing_ = false;
    bool earned_ = false;
};

}  // namespace kits
