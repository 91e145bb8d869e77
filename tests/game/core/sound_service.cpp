/*
 * Builds the audio manager that tests of later scenes need, with its sources on child objects of
 * the given one.
 */
#include "sound_service.h"

#include <memory>

#include "engine/audio/audio_source.h"

namespace game::testing {

engine::AssetRef<engine::AudioClip> TestClip(const char* path) {
    return engine::AssetRef<engine::AudioClip>(
        std::make_shared<const engine::AudioClip>(path, path, 0.1f));
}

AudioManager& AddSoundService(engine::World& world, engine::Object& services,
                              const char* clickClip) {
    AudioManager& audio = services.AddComponent<AudioManager>();
    auto source = [&](const char* name) {
        auto& added = world.CreateObject(name, &services).AddComponent<engine::AudioSource>();
        // Lets the caller switch the object on without a sound starting, which would upset counts
        // made by clip.
        added.playOnAwake = false;
        return &added;
    };
    audio.buttonClickAudioSource = source("Click");
    audio.buttonClickAudioSource->clip = TestClip(clickClip);
    // Left without a clip, unlike the click source.
    audio.miscAudioSource = source("Misc");
    return audio;
}

}  // namespace game::testing
