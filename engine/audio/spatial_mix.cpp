/*
 * Turns a source's place relative to the listener into a gain and a pan. SpatialMix measures the
 * distance, takes loudness from DistanceGain and side from StereoPan, then applies both in
 * proportion to the blend. It keeps no state.
 */
#include "engine/audio/spatial_mix.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Keeps the inverse-distance curve finite for a source with no near range at all.
constexpr float kSmallestNearDistance = 0.01f;

}  // namespace

float DistanceGain(const AudioRange& range, float distance) {
    if (!std::isfinite(distance)) return 0;
    const float near = std::max(range.minDistance, 0.0f);
    if (distance <= near) return 1;
    const float far = range.maxDistance;
    // The negated test also catches a NaN far range, which ends in silence.
    if (!(far > near) || distance >= far) return 0;
    if (range.rolloff == AudioRolloff::Linear) return 1 - (distance - near) / (far - near);
    const float ref = std::max(near, kSmallestNearDistance);
    const float atFar = ref / far;
    // With near 2, far 40 and distance 4 this is (0.5 - 0.05) / 0.95, about 0.47.
    const float gain = (ref / std::max(distance, ref) - atFar) / (1 - atFar);
    return std::clamp(gain, 0.0f, 1.0f);
}

float StereoPan(const ListenerPose& ear, glm::vec3 sourcePosition, float nearDistance) {
    // Undoing the listener's rotation makes local.x the offset to its right.
    const glm::vec3 local = glm::inverse(ear.rotation) * (sourcePosition - ear.position);
    const float across = std::hypot(local.x, local.z);
    if (!std::isfinite(across) || across < 1e-5f) return 0;
    const float side = local.x / across;
    const float near = std::max(nearDistance, 0.0f);
    // With a near range of 2, a source 1 metre directly to the right pans 0.5.
    const float ease = near > 0 ? std::min(1.0f, across / near) : 1.0f;
    return std::clamp(side * ease, -1.0f, 1.0f);
}

VoiceMix SpatialMix(float spatialBlend, const AudioRange& range, const ListenerPose* ear,
                    glm::vec3 sourcePosition) {
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.0f, 1.0f) : 0;
    if (blend == 0 || !ear) return {};
    const float distance = glm::length(sourcePosition - ear->position);
    const float gain = DistanceGain(range, distance);
    const float pan = StereoPan(*ear, sourcePosition, range.minDistance);
    return {1 - blend + blend * gain, blend * pan};
}

}  // namespace engine
