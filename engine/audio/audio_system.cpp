/*
 * Keeps a list of running voices, each tying a backend id to the source that started it, and turns
 * source settings, listener pose and master volume into one gain and pan per voice. StartVoice
 * mixes before the backend starts the sound, so it begins at the right level; after that EndFrame
 * pushes a fresh mix through Relevel. BeginFrame moves the backend clock and then drops voices
 * that ended or lost their source. Sources and listeners are held through Ref and tested for null
 * before use, because either can vanish between frames.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

AudioSystem& AudioSystem::Of(World& world) {
    auto* audio = world.GetSystem<AudioSystem>();
    if (!audio) throw SetupError("this world has no AudioSystem");
    return *audio;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Ids mean something only to the backend that issued them, so the old voices are stopped and
    // forgotten before the pointer changes. A kept id could name an unrelated voice in the new
    // backend.
    for (const Voice& v : voices_) backend_->Stop(v.id);
    voices_.clear();
    backend_ = std::move(backend);
}

HeadlessAudioBackend* AudioSystem::GetHeadlessBackend() {
    return dynamic_cast<HeadlessAudioBackend*>(backend_.get());
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Relevel();
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first keeps a listener in the list once and moves a re-enabled one to the back,
    // where GetListener looks first.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
    // Lets the warning in StartVoice appear again if this listener goes away too.
    reportedNoListener_ = false;
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l == &listener; });
}

AudioListener* AudioSystem::GetListener() const {
    // Walks from newest to oldest, so when the latest listener is gone the one enabled before it
    // takes over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (AudioListener* listener = it->Get()) return listener;
    }
    return nullptr;
}

std::optional<ListenerPose> AudioSystem::Ear() const {
    const AudioListener* listener = GetListener();
    if (!listener) return std::nullopt;
    const Transform& transform = listener->GetGameObject().GetTransform();
    return ListenerPose{transform.GetPosition(), transform.GetRotation()};
}

VoiceMix AudioSystem::MixOf(const Voice& voice, const ListenerPose* ear) const {
    const AudioSource* source = voice.source.Get();
    if (!source) return {0, 0};
    const VoiceMix placed = SpatialMix(source->spatialBlend, source->Range(), ear,
                                       source->GetGameObject().GetTransform().GetPosition());
    // A muted voice gets gain 0 but is not stopped, so its clip position keeps advancing.
    if (source->mute) return {0, placed.pan};
    // Volume and scale are clamped as one product: 0.4 with a scale of 2 gives 0.8, while 0.8 with
    // a scale of 2 stops at 1. Distance and master volume then scale that result down.
    const float level = std::clamp(source->volume * voice.volumeScale, 0.0f, 1.0f);
    return {level * placed.gain * masterVolume_, placed.pan};
}

void AudioSystem::Relevel() {
    const std::optional<ListenerPose> ear = Ear();
    for (const Voice& v : voices_) {
        const VoiceMix mix = MixOf(v, ear ? &*ear : nullptr);
        backend_->SetVolume(v.id, mix.gain);
        backend_->SetPan(v.id, mix.pan);
    }
}

VoiceId AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                float volumeScale, bool loop) {
    // The id stays 0 until the backend answers; MixOf needs only the source and the scale.
    Voice voice{0, Ref<AudioSource>(&source), volumeScale};
    const std::optional<ListenerPose> ear = Ear();
    if (!ear && source.spatialBlend > 0 && !reportedNoListener_) {
        reportedNoListener_ = true;
        LogWarning("{}: no AudioListener is enabled; placed sounds play unplaced until one is",
                   source.Describe());
    }
    const VoiceMix mix = MixOf(voice, ear ? &*ear : nullptr);
    VoiceStart start;
    start.source = &source;
    start.sourcePath = source.GetGameObject().GetPath();
    start.clip = std::move(clip);
    start.volume = mix.gain;
    start.pan = mix.pan;
    start.loop = loop;
    const VoiceId id = backend_->Start(start);
    voice.id = id;
    // An id of 0 means nothing started, so it is not recorded, and StopVoice and IsVoicePlaying
    // can treat 0 as no voice.
    if (id != 0) voices_.push_back(std::move(voice));
    return id;
}

void AudioSystem::StopVoice(VoiceId id) {
    if (id == 0) return;
    backend_->Stop(id);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.Get() != &source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
    return id != 0 && backend_->IsPlaying(id);
}

int AudioSystem::CountVoicesOf(const AudioSource& source) const {
    // A voice that has run out stays in the list until the next BeginFrame, so the backend is
    // asked as well.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source.Get() == &source && backend_->IsPlaying(v.id);
    }));
}

void AudioSystem::BeginFrame(World& world) {
    // Advancing comes before the sweep so that voices ending in this step are dropped in the same
    // frame.
    backend_->Advance(world.GetTime().unscaledDeltaTime);
    // Finished voices are forgotten; a source that vanished without stopping its voices (its
    // memory went with its scene) silences them here.
    std::erase_if(voices_, [this](const Voice& v) {
        if (!v.source) {
            backend_->Stop(v.id);
            return true;
        }
        return !backend_->IsPlaying(v.id);
    });
}

void AudioSystem::EndFrame(World&) {
    // Sources change volume or mute, and they and the listener move, at any time in the frame;
    // the mix catches up once, when everything has settled (cameras follow in late update).
    Relevel();
}

}  // namespace engine
