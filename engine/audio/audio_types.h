#pragma once

namespace engine {

// Registers the AudioClip asset, the AudioRolloff enumeration and the AudioSource and
// AudioListener components. Idempotent.
void RegisterAudioTypes();

}  // namespace engine
