// Sound through SDL_mixer: each voice gets a mixer channel of its own, so one-shots overlap;
// looping voices (music) repeat until stopped. Clips are decoded once and kept. The audio
// system decides restarts and volumes (the master volume is already in each voice's level).
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace frontend {

class SdlMixerBackend : public engine::AudioBackend {
  public:
    // nullptr with *error when there is no audio device to open.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    ~SdlMixerBackend() override;

    engine::VoiceId Start(const engine::VoiceStart& voice) override;
    void Stop(engine::VoiceId id) override;
    void SetVolume(engine::VoiceId id, float volume) override;
    bool IsPlaying(engine::VoiceId id) const override;
    void Advance(double realSeconds) override;

    int Channels() const { return channels_; }
    // The mixer's level for the voice (0..128), -1 when it is not sounding.
    int ChannelVolume(engine::VoiceId id) const;

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    int ChannelOf(engine::VoiceId id) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: undecodable
    std::vector<engine::VoiceId> channelVoice_;           // which voice each channel plays
    std::unordered_map<engine::VoiceId, int> voices_;
    engine::VoiceId nextId_ = 1;
    int channels_ = 0;
};

}  // namespace frontend
