/*
 * Names the track fields for reflection and works out where a shot's camera is and where it looks.
 * PositionAt counts time from the start of the shot, while End counts from the start of the cut
 * scene. Both treat a negative duration as zero, so they agree on when the last point is reached.
 */
#include "kits/cutscene/cutscene_tracks.h"

#include <glm/common.hpp>

namespace kits {

void CutsceneCameraKey::Reflect(engine::TypeBuilder<CutsceneCameraKey>& t) {
    t.Field("position", &CutsceneCameraKey::position);
    t.Field("duration", &CutsceneCameraKey::duration);
    t.Field("ease", &CutsceneCameraKey::ease);
}

void CutsceneShot::Reflect(engine::TypeBuilder<CutsceneShot>& t) {
    t.Field("at", &CutsceneShot::at);
    t.Field("keys", &CutsceneShot::keys);
    t.Field("lookAt", &CutsceneShot::lookAt);
    t.Field("lookAtPoint", &CutsceneShot::lookAtPoint);
}

void CutsceneActivation::Reflect(engine::TypeBuilder<CutsceneActivation>& t) {
    t.Field("at", &CutsceneActivation::at);
    t.Field("target", &CutsceneActivation::target);
    t.Field("active", &CutsceneActivation::active);
}

void CutsceneLine::Reflect(engine::TypeBuilder<CutsceneLine>& t) {
    t.Field("at", &CutsceneLine::at);
    t.Field("duration", &CutsceneLine::duration);
    t.Field("speaker", &CutsceneLine::speaker);
    t.Field("line", &CutsceneLine::line);
}

glm::vec3 CutsceneShot::PositionAt(float seconds) const {
    if (keys.empty()) return {0, 0, 0};
    seconds = glm::max(seconds, 0.0f);
    float segmentStart = 0;
    // Starting from the first point's own position makes its segment a hold.
    glm::vec3 from = keys.front().position;
    for (const CutsceneCameraKey& key : keys) {
        // A key of no duration is a cut to its point; negative durations count as none.
        float duration = glm::max(key.duration, 0.0f);
        // The strict comparison skips segments of no duration, so the division never sees zero.
        // With durations of 2 and 4, second 3 falls in the second segment with a share of (3 - 2)
        // / 4 = 0.25.
        if (seconds < segmentStart + duration) {
            float share = (seconds - segmentStart) / duration;
            return glm::mix(from, key.position, ApplyEase(key.ease, share));
        }
        segmentStart += duration;
        from = key.position;
    }
    return keys.back().position;
}

glm::vec3 CutsceneShot::Target() const {
    if (engine::Object* object = lookAt.Get()) return object->GetTransform().GetPosition();
    return lookAtPoint;
}

float CutsceneShot::End() const {
    float end = at;
    for (const CutsceneCameraKey& key : keys) end += glm::max(key.duration, 0.0f);
    return end;
}

}  // namespace kits
