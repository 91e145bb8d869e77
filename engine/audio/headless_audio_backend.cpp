#include "engine/audio/headless_audio_backend.h"

#include <algorithm>

namespace engine {
namespace {

// A clip ends on the frame its length has elapsed; float frame steps must not leave a voice
// alive for one extra frame by a rounding crumb.
constexpr double kEndTolerance = 1e-6;

// Ids only grow and voices are kept in start order, so the list is sorted by id: the mix touches
// every voice each frame, and a battle's worth of them must not cost n² lookups.
template <class Voices>
auto* FindIn(Voices& voices, VoiceId id) {
    auto it = std::lower_bound(voices.begin(), voices.end(), id,
                               [](const HeadlessVoice& v, VoiceId want) { return v.id < want; });
    return it != voices.end() && it->id == id ? &*it : nullptr;
}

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
    if (HeadlessVoice* v = FindMutable(id)) voices_.erase(voices_.begin() + (v - voices_.data()));
}

void HeadlessAudioBackend::SetVolume(VoiceId id, float volume) {
    if (HeadlessVoice* v = FindMutable(id)) v->volume = volume;
}

void HeadlessAudioBackend::SetPan(VoiceId id, float pan) {
    if (HeadlessVoice* v = FindMutable(id)) v->pan = pan;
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

HeadlessVoice* HeadlessAudioBackend::FindMutable(VoiceId id) {
    return FindIn(voices_, id);
}

const HeadlessVoice* HeadlessAudioBackend::Find(VoiceId id) const {
    return FindIn(voices_, id);
}

}  // namespace engine
