/*
 * Registers the listener with the world's AudioSystem while enabled, and does nothing in a world
 * that has none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = GetWorld().GetSystem<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace engine
