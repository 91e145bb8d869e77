/*
 * Passes play and stop requests on to the world's AudioSystem, which holds the voices. The source
 * remembers just the voice of its latest Play, so a new Play replaces that one while one-shots
 * overlap freely. Stop and IsPlaying cover all voices of the source.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Field("rolloff", &AudioSource::rolloff);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::Audio() const {
    AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    if (!audio) LogWarning("{}: no AudioSystem in this world; nothing plays", Describe());
    return audio;
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled()) return true;
    LogWarning("{}: {} on a disabled or inactive source does nothing", Describe(), operation);
    return false;
}

void AudioSource::CheckRange() {
    // Warns once per source, and only when distance matters: with spatialBlend 1, a range of 5 to
    // 5 is reported, 5 to 6 is not.
    if (rangeReported_ || !(spatialBlend > 0) || maxDistance > minDistance) return;
    rangeReported_ = true;
    LogWarning(
        "{}: maxDistance {} is not beyond minDistance {}; heard in full up to minDistance "
        "and not at all beyond",
        Describe(), maxDistance, minDistance);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem* audio = Audio();
    if (!audio) return;
    // Ends the previous Play's voice alone; one-shots of this source keep sounding.
    audio->StopVoice(voice_);
    CheckRange();
    voice_ = audio->StartVoice(*this, clip.Shared(), 1, loop);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(oneShot.Shared(), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning("{}: PlayOneShot without a clip", Describe());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioSystem* audio = Audio();
    if (!audio) return;
    CheckRange();
    // The returned id is dropped, so a one-shot cannot be stopped singly, only by Stop along with
    // the rest.
    audio->StartVoice(*this, std::move(oneShot), volumeScale, false);
}

void AudioSource::Stop() {
    voice_ = 0;
    // Looks the system up directly instead of through Audio(), so disabling a source in a world
    // without sound logs no warning.
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->StopVoicesOf(*this);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    return audio && audio->CountVoicesOf(*this) > 0;
}

void AudioSource::OnEnable() {
    // Runs on every enable, so a source switched off and on again starts its clip from a fresh
    // Play.
    if (playOnAwake && clip.IsSet()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
