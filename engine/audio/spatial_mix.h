// How a 3D sound reaches the ear: its loudness falls with distance between a near and a far
// range, and it leans toward the ear on its side. Pure functions, so the mix is testable on its
// own and the same for every backend.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class AudioRolloff {
    // Inverse distance, as loudness falls in the open (about 6 dB quieter per doubling), bent
    // down to reach silence exactly at the far range so nothing cuts off with a step.
    Logarithmic,
    // A straight fade from full at the near range to silence at the far range.
    Linear,
};

struct AudioRange {
    // Defaults suit a fighter seen from a third-person camera a few metres behind: blows at the
    // fighter sound near, a skirmish across the field is faint, farther off nothing is heard.
    float minDistance = 2;   // full loudness this close and closer
    float maxDistance = 40;  // silent from here on
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
};

// Where the sound is heard from: the listener's object.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// What the mix does to one voice: a factor on its volume and its place between the ears.
struct VoiceMix {
    float gain = 1;  // 0..1
    float pan = 0;   // -1 only the left ear .. 0 centred .. 1 only the right ear
};

// 1 within minDistance, 0 from maxDistance on, falling in between by the rolloff. Odd ranges
// stay safe: a negative minDistance counts as 0, and a maxDistance not beyond minDistance
// leaves full loudness up to minDistance and silence beyond.
float DistanceGain(const AudioRange& range, float distance);

// The side the source is on as the listener faces (its +X is right, +Z ahead); height does not
// pan. Within `nearDistance` the lean eases toward the centre, so a sound passing through the
// listener's head sweeps across instead of jumping from ear to ear.
float StereoPan(const ListenerPose& ear, glm::vec3 sourcePosition, float nearDistance);

// The mix of a source with `spatialBlend` (0 plain 2D, 1 fully placed, between: a blend).
// Without an ear (no listener), or at a blend of 0, the voice is untouched: gain 1, centred.
VoiceMix SpatialMix(float spatialBlend, const AudioRange& range, const ListenerPose* ear,
                    glm::vec3 sourcePosition);

}  // namespace engine
