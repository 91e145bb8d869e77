// Sound through SDL_mixer: each voice gets a mixer channel of its own, so one-shots overlap;
// looping voices (music) repeat until stopped. Clips are decoded once and kept. The audio
// system decides restarts, volumes (the master volume is already in each voice's level) and
// pans; a pan becomes the channel's left and right levels through SDL_mixer's panning effect.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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
    void SetPan(engine::VoiceId id, float pan) override;
    bool IsPlaying(engine::VoiceId id) const override;
    void Advance(double realSeconds) override;

    int Channels() const { return channels_; }
    // The mixer's level for the voice (0..128), -1 when it is not sounding.
    int ChannelVolume(engine::VoiceId id) const;
    // The left and right levels (0..255) of the voice's channel; nullopt when it is not sounding.
    std::optional<std::pair<int, int>> ChannelPan(engine::VoiceId id) const;

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    int ChannelOf(engine::VoiceId id) const;
    void ApplyPan(int channel, float pan);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: undecodable
    std::vector<engine::VoiceId> channelVoice_;           // which voice each channel plays
    // The levels last given to each channel's panning, so a voice that keeps its side costs no
    // call into the mixer (each one locks the audio thread).
    std::vector<std::pair<int, int>> channelPan_;
    std::unordered_map<engine::VoiceId, int> voices_;
    engine::VoiceId nextId_ = 1;
    int channels_ = 0;
    bool reportedPanFailure_ = false;
};

}  // namespace frontend
