/*
 * Plays the engine's voices on SDL_mixer channels. Start puts a clip on a free channel and links
 * the two both ways: voices_ leads from voice to channel, channelVoice_ from channel to the voice
 * last started there. Calls that take a voice id go through ChannelOf, which demands that both
 * agree, so an old id cannot touch a newer sound on a reused channel. Ids count up from 1, leaving
 * 0 to mean that nothing was started. Advance has to run regularly, or entries of finished voices
 * pile up.
 */
#include "frontend/sdl_mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace frontend {
namespace {

// The channel count doubles when all are busy, 32, 64, 128, 256, and stops there.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

constexpr int kFullPan = 255;

// Out-of-range volumes are clamped, and MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The ear on the source's side stays at full level and the other falls off along a quarter
// cosine, so centred sounds (every 2D one) are exactly as loud as without panning.
std::pair<int, int> PanLevels(float pan) {
    // The finite check comes first because std::clamp would let a NaN through; such a pan plays
    // centred.
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const int far =
        static_cast<int>(std::lround(kFullPan * std::cos(std::abs(p) * std::numbers::pi / 2)));
    // The pair is left, then right. A pan of 0.5 gives cos 45° × 255, rounded to 180 on the left,
    // with 255 on the right; a pan of -1 gives 255 and 0.
    return p < 0 ? std::pair{kFullPan, far} : std::pair{far, kFullPan};
}

}  // namespace

// Writes through error on failure without checking it, so the pointer must be valid.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = Mix_GetError();
        // No object exists yet whose destructor would close the subsystem, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->channels_ = Mix_AllocateChannels(kFirstChannels);
    backend->channelVoice_.assign(static_cast<size_t>(backend->channels_), 0);
    backend->channelPan_.assign(static_cast<size_t>(backend->channels_), {kFullPan, kFullPan});
    return backend;
}

// The order matters: channels are halted before the chunks they read are freed, and the device is
// closed before its subsystem.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is stored as nullptr too, so a bad file is tried and logged only once. Chunks stay
// loaded until destruction, so a playing channel keeps its data.
Mix_Chunk* SdlMixerBackend::ChunkFor(const engine::AudioClip& clip) {
    const std::string file = clip.GetFile().string();
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
        engine::LogWarning("audio: {} cannot be decoded: {}", clip.GetPath(), Mix_GetError());
    chunks_.emplace(file, chunk);
    return chunk;
}

// If voice 5 ended on channel 3 and voice 9 then started there, channelVoice_[3] is 9 and a lookup
// of 5 gives -1. A valid channel does not mean the voice is still sounding; IsPlaying checks that.
int SdlMixerBackend::ChannelOf(engine::VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return -1;
    const int channel = it->second;
    return channelVoice_[static_cast<size_t>(channel)] == id ? channel : -1;
}

engine::VoiceId SdlMixerBackend::Start(const engine::VoiceStart& voice) {
    if (!voice.clip || voice.clip->GetLength() <= 0) return 0;
    Mix_Chunk* chunk = ChunkFor(*voice.clip);
    if (!chunk) return 0;
    // Channel -1 asks the mixer for any free one; a loop count of -1 repeats without end and 0
    // plays once.
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 && channels_ < kMostChannels) {
        // Every channel is busy: make room rather than drop the sound.
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
        // Both tables are indexed by channel, so they have to grow with the mixer before a new
        // channel is used.
        channelVoice_.resize(static_cast<size_t>(channels_), 0);
        channelPan_.resize(static_cast<size_t>(channels_), {kFullPan, kFullPan});
        channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    }
    if (channel < 0) {
        engine::LogWarning("audio: no free channel for {} ({})", voice.clip->GetPath(),
                           voice.sourcePath);
        return 0;
    }
    // Set for every voice because a channel keeps the volume of whatever it played before.
    Mix_Volume(channel, MixerVolume(voice.volume));
    // The mixer drops a channel's panning when it stops, while the levels remembered for the
    // channel stay: a new voice always sets its own, whatever the channel played before.
    channelPan_[static_cast<size_t>(channel)] = {-1, -1};
    ApplyPan(channel, voice.pan);
    const engine::VoiceId id = nextId_++;
    channelVoice_[static_cast<size_t>(channel)] = id;
    voices_[id] = channel;
    return id;
}

// An unknown or finished id is harmless: the channel is halted only if it still belongs to this
// voice, while the map entry goes in either case.
void SdlMixerBackend::Stop(engine::VoiceId id) {
    const int channel = ChannelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<size_t>(channel)] = 0;
    }
    voices_.erase(id);
}

void SdlMixerBackend::SetVolume(engine::VoiceId id, float volume) {
    const int channel = ChannelOf(id);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerBackend::SetPan(engine::VoiceId id, float pan) {
    const int channel = ChannelOf(id);
    if (channel >= 0) ApplyPan(channel, pan);
}

void SdlMixerBackend::ApplyPan(int channel, float pan) {
    const std::pair<int, int> levels = PanLevels(pan);
    std::pair<int, int>& applied = channelPan_[static_cast<size_t>(channel)];
    // PanLevels yields only 0 to 255, so the {-1, -1} written by Start never matches and a new
    // voice gets past this check.
    if (applied == levels) return;
    // Full on both sides removes the effect, so unplaced voices mix exactly as plain ones.
    if (Mix_SetPanning(channel, static_cast<Uint8>(levels.first),
                       static_cast<Uint8>(levels.second)) == 0 &&
        !reportedPanFailure_) {
        reportedPanFailure_ = true;
        engine::LogWarning("audio: sounds cannot be panned ({}); they play centred",
                           Mix_GetError());
    }
    // Stored after a failure as well, so the same levels are not tried again on each update.
    applied = levels;
}

bool SdlMixerBackend::IsPlaying(engine::VoiceId id) const {
    const int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

// Passing -1 to Mix_Volume reads the level without changing it.
int SdlMixerBackend::ChannelVolume(engine::VoiceId id) const {
    const int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel) ? Mix_Volume(channel, -1) : -1;
}

std::optional<std::pair<int, int>> SdlMixerBackend::ChannelPan(engine::VoiceId id) const {
    const int channel = ChannelOf(id);
    if (channel < 0 || !Mix_Playing(channel)) return std::nullopt;
    return channelPan_[static_cast<size_t>(channel)];
}

// channelVoice_ keeps the finished id, which does no harm: ids are not handed out again, and the
// next Start on that channel overwrites it.
void SdlMixerBackend::Advance(double) {
    // The mixer keeps its own time; only forget voices that have finished.
    std::erase_if(voices_, [this](const auto& entry) { return !IsPlaying(entry.first); });
}

}  // namespace frontend
