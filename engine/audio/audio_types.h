#pragma once

namespace engine {

// Registers the AudioClip asset and the AudioSource and AudioListener components. Idempotent.
void RegisterAudioTypes();

}  // namespace engine
