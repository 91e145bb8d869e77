/*
 * Registers the audio types with the reflection registry under fixed names.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/reflection/registry.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterAsset<AudioClip>("AudioClip");
    // The numbers must match AudioRolloff's declaration order: Logarithmic 0, Linear 1.
    RegisterEnum<AudioRolloff>("AudioRolloff", {{"Logarithmic", 0}, {"Linear", 1}});
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
