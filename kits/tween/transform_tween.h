// Eases its object's local position, rotation or scale from one value to another in game time:
// a gate wing swinging open, a portcullis rising. It only plays forward, so playing it again
// once it has reached its end leaves it there.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "kits/tween/tween_animation.h"
#include "kits/tween/tween_ease.h"

namespace kits {

// What the tween writes. Rotations are Euler angles in degrees, eased per axis, so a wing can
// swing past 180 degrees the way the author wrote it.
enum class TweenChannel { LocalPosition = 0, LocalRotation = 1, LocalScale = 2 };

class TransformTween : public engine::Component, public TweenAnimation {
  public:
    TweenChannel channel = TweenChannel::LocalPosition;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // Scaled seconds from the start to the end; 0 or less jumps straight to the end.
    float duration = 1;
    // Scaled seconds between Play and the first movement.
    float delay = 0;
    TweenEase ease = TweenEase::EaseInOut;
    // Plays each time the object is enabled, as a tween that opens with its object.
    bool playOnEnable = false;

    static void Reflect(engine::TypeBuilder<TransformTween>& t);

    // Moves on toward `to` from wherever the tween stands; nothing when already at the end.
    void Play();
    // Back to `from`, stopped.
    void ResetToStart();
    // Back to `from` and playing again.
    void Restart() override;

    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return complete_; }
    // 0 at `from`, 1 at `to`, before easing.
    float Progress() const;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();

    float elapsed_ = 0;  // scaled seconds played, the delay included
    bool playing_ = false;
    bool complete_ = false;
};

}  // namespace kits
