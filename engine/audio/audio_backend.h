// Where voices go: the headless backend only keeps time, the frontend's backend makes sound.
// The audio system decides what plays, how loud and from which side; a backend only starts,
// stops, re-levels and pans voices and says whether one is still sounding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

using VoiceId = std::uint64_t;  // 0 is never a voice

struct VoiceStart {
    const AudioSource* source = nullptr;  // identity only; the backend never calls into it
    std::string sourcePath;               // the source's object path, for logs and tests
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // already includes the source's volume, mute, distance and the master
    bool loop = false;
    float pan =
        0;  // -1 only the left ear .. 0 centred (both ears at full level) .. 1 only the right
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Returns 0 when the voice could not start (no free channel, unplayable clip).
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // Called every frame for placed sounds as they or the listener move; same scale as VoiceStart.
    virtual void SetPan(VoiceId id, float pan) = 0;
    virtual bool IsPlaying(VoiceId id) const = 0;
    // Real seconds since the previous call: sound does not slow down with the game's time scale.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine
