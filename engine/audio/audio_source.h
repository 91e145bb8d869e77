// A sound emitter on an object. Its own clip plays with Play (restarting cuts the previous
// play short); PlayOneShot adds overlapping voices that play to their end. Disabling or
// destroying the source stops every voice it started. A source with a spatialBlend above 0 is
// heard from its object's place: quieter with distance from the listener and panned to its side,
// following the object as it moves.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial_mix.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  public:
    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1, times the master volume
    bool loop = false;
    bool playOnAwake = true;  // plays its clip each time it is enabled
    bool mute = false;        // keeps playing, silently
    float spatialBlend = 0;   // 0 plain 2D (interface, music), 1 placed in the world
    float minDistance = AudioRange{}.minDistance;  // metres; only with a spatialBlend above 0
    float maxDistance = AudioRange{}.maxDistance;
    AudioRolloff rolloff = AudioRange{}.rolloff;

    static void Reflect(TypeBuilder<AudioSource>& t);

    void Play();
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    // True while any voice of this source (its clip or a one-shot) is sounding.
    bool IsPlaying() const;
    AudioRange Range() const { return {minDistance, maxDistance, rolloff}; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    // The world's audio system, or nullptr (with a warning) when the world has none.
    AudioSystem* Audio() const;
    // Playing needs a live source, as with the usual engines: a disabled one stays silent.
    bool CanPlay(const char* operation) const;
    // A placed source whose far range is not beyond its near range is a data mistake; said once.
    void CheckRange();

    VoiceId voice_ = 0;  // the voice of Play; one-shots are not tracked here
    bool rangeReported_ = false;
};

}  // namespace engine
