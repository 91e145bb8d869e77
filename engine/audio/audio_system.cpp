#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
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

float AudioSystem::VolumeOf(const Voice& voice) const {
    const AudioSource* source = voice.source.Get();
    if (!source || source->mute) return 0;
    return std::clamp(source->volume * voice.volumeScale, 0.0f, 1.0f) * masterVolume_;
}

void AudioSystem::Relevel() {
    for (const Voice& v : voices_) backend_->SetVolume(v.id, VolumeOf(v));
}

VoiceId AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                float volumeScale, bool loop) {
    Voice voice{0, Ref<AudioSource>(&source), volumeScale};
    VoiceStart start;
    start.source = &source;
    start.sourcePath = source.GetGameObject().GetPath();
    start.clip = std::move(clip);
    start.volume = VolumeOf(voice);
    start.loop = loop;
    const VoiceId id = backend_->Start(start);
    voice.id = id;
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
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.source.Get() == &source && backend_->IsPlaying(v.id);
    }));
}

void AudioSystem::BeginFrame(World& world) {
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
    // Sources may change volume or mute at any time; the change is heard from the next frame.
    Relevel();
}

}  // namespace engine
