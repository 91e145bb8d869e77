// The sound service the boot scene leaves behind, for tests of later scenes: an AudioManager with
// its click and misc sources on an inactive object the caller switches on once its own clips are
// set, so every sound a screen plays can be counted by its clip.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/asset_ref.h"
#include "game/core/audio_manager.h"

namespace game::testing {

// A short clip standing for the asset at `path`.
engine::AssetRef<engine::AudioClip> TestClip(const char* path);

// Adds the AudioManager to `services` (built inactive, so its fields are in place before Awake,
// as scene loading does), with a "Click" source playing `clickClip` and a "Misc" source.
AudioManager& AddSoundService(engine::World& world, engine::Object& services,
                              const char* clickClip);

}  // namespace game::testing
