#include "engine/audio/headless_audio_backend.h"

#include <algorithm>

namespace engine {
namespace {

// A clip ends on the frame its length has elapsed; float frame steps must not leave a voice
// alive for one extra frame by a rounding crumb.
constexpr double kEndTolerance = 1e-6;

}  // namespace

VoiceId HeadlessAudioBackend::Start(const VoiceStart& start) {
    if (!start.clip || start.clip->GetLength() <= 0) return 0;
    HeadlessVoice voice;
    voice.id = nextId_++;
    voice.source = start.source;
    voice.sourcePath = start.sourcePath;
    voice.clipPath = start.clip->GetPath();
    voice.startTime = now_;
    voice.length = start.clip->GetLength();
    voice.volume = start.volume;
    voice.pan = start.pan;
    voice.loop = start.loop;
    history_.push_back(voice);
    if (history_.size() > kHistoryLimit) history_.pop_front();
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void HeadlessAudioBackend::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const HeadlessVoice& v) { return v.id == id; });
}

void HeadlessAudioBackend::SetVolume(VoiceId id, float volume) {
    for (HeadlessVoice& v : voices_) {
        if (v.id == id) v.volume = volume;
    }
}

void HeadlessAudioBackend::SetPan(VoiceId id, float pan) {
    for (HeadlessVoice& v : voices_) {
        if (v.id == id) v.pan = pan;
    }
}

void HeadlessAudioBackend::Advance(double realSeconds) {
    now_ += realSeconds;
    for (HeadlessVoice& v : voices_) {
        v.elapsed += realSeconds;
        if (v.loop) v.elapsed = std::fmod(v.elapsed, v.length);
    }
    std::erase_if(voices_, [](const HeadlessVoice& v) {
        return !v.loop && v.elapsed >= v.length - kEndTolerance;
    });
}

const HeadlessVoice* HeadlessAudioBackend::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [id](const HeadlessVoice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

}  // namespace engine
