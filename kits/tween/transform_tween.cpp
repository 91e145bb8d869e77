/*
 * Moves one local channel of a transform between two values over time. Play only raises a flag;
 * Update then adds the frame's time, settles whether the end is reached, and has Apply write the
 * eased mix of both ends. Progress is worked out afresh from elapsed_ on each call.
 */
#include "kits/tween/transform_tween.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kits {

void TransformTween::Reflect(engine::TypeBuilder<TransformTween>& t) {
    t.Field("channel", &TransformTween::channel);
    t.Field("from", &TransformTween::from);
    t.Field("to", &TransformTween::to);
    t.Field("duration", &TransformTween::duration);
    t.Field("delay", &TransformTween::delay);
    t.Field("ease", &TransformTween::ease);
    t.Field("playOnEnable", &TransformTween::playOnEnable);
    t.Method("Play", &TransformTween::Play);
    t.Method("ResetToStart", &TransformTween::ResetToStart);
}

void TransformTween::Play() {
    if (!complete_) playing_ = true;
}

// The reset must come first: it clears complete_, and Play does nothing while that is set.
void TransformTween::Restart() {
    ResetToStart();
    Play();
}

void TransformTween::ResetToStart() {
    elapsed_ = 0;
    playing_ = false;
    complete_ = false;
    Apply();
}

float TransformTween::Progress() const {
    // With no duration there is nothing to divide by, so the value jumps when complete_ is set.
    if (duration <= 0) return complete_ ? 1.0f : 0.0f;
    // With a delay of 1 and a duration of 2, an elapsed_ of 2 gives 0.5; during the delay the
    // clamp holds 0.
    return std::clamp((elapsed_ - std::max(delay, 0.0f)) / duration, 0.0f, 1.0f);
}

void TransformTween::OnEnable() {
    if (playOnEnable) Play();
}

void TransformTween::Update() {
    if (!playing_) return;
    elapsed_ += GetWorld().GetTime().deltaTime;
    if (elapsed_ >= std::max(delay, 0.0f) + std::max(duration, 0.0f)) {
        playing_ = false;
        // Set before Apply runs, because a tween without a duration reads it there to land on its
        // end.
        complete_ = true;
    }
    Apply();
}

void TransformTween::Apply() {
    glm::vec3 value = glm::mix(from, to, Eased(ease, Progress()));
    engine::Transform& transform = GetTransform();
    switch (channel) {
        case TweenChannel::LocalPosition:
            transform.localPosition = value;
            break;
        case TweenChannel::LocalRotation:
            transform.localRotation = engine::Transform::EulerToQuat(value);
            break;
        case TweenChannel::LocalScale:
            transform.localScale = value;
            break;
    }
    transform.MarkChanged();
}

}  // namespace kits
