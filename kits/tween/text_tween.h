// Animates a UI text towards an end value each time its object is shown: a whole number counts
// up (or down) from the start value, any other text types itself out. Reward screens count cash
// with it while the game is frozen, so it can run on real time.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "kits/tween/tween_animation.h"
#include "kits/tween/tween_ease.h"

namespace kits {

class TextTween : public engine::Component, public TweenAnimation {
  public:
    // The label written to; empty means the Text on this object.
    engine::Ref<engine::Text> label;
    // Fixed text shown in front of the animated value ("Total : ").
    std::string prefix;
    // Where a count starts; ignored when either end is not a whole number.
    std::string startValue = "0";
    std::string endValue;
    // Seconds from the start value to the end value, after `delay` seconds.
    float duration = 0.8f;
    float delay = 0;
    // How a count moves towards its end value; text that is not a number types at an even pace.
    TweenEase ease = TweenEase::EaseOut;
    // Real time instead of game time, for screens shown while the game is paused.
    bool ignoreTimeScale = false;

    static void Reflect(engine::TypeBuilder<TextTween>& t);

    // Every showing plays the tween from its start.
    void OnEnable() override;
    void Update() override;

    // Restarts from the start value towards the current end value.
    void Play();
    void Restart() override { Play(); }
    // Halts where it is; the label keeps what it shows.
    void Stop();
    // Jumps to the end value.
    void Finish();
    bool IsPlaying() const { return playing_; }

    // The label's text part at `progress` (0 to 1) of the way, without the prefix.
    static std::string ValueAt(const std::string& start, const std::string& end, float progress,
                               TweenEase ease = TweenEase::EaseOut);

    engine::Text& Label() const;

  private:
    void Show(float progress);

    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace kits
