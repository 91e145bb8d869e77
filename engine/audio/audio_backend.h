// Where voices go: the headless backend only keeps time, the frontend's backend makes sound.
// The audio system decides what plays and at what volume; a backend only starts, stops and
// re-levels voices and says whether one is still sounding.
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
    float volume = 1;  // already includes the source's volume, mute and the master volume
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Returns 0 when the voice could not start (no free channel, unplayable clip).
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual bool IsPlaying(VoiceId id) const = 0;
    // Real seconds since the previous call: sound does not slow down with the game's time scale.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine
