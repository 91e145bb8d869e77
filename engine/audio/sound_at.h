// Fire-and-forget sounds from a point in the world: a footstep, a clash of steel, an arrow
// striking wood. The voice lives on a short-lived object at that point, so it is heard from
// there (quieter with distance from the listener, panned to its side) and ends by itself.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/spatial_mix.h"

namespace engine {

class World;

// `clipPath` is an asset path ("audio/sfx/hit_metal.wav"). A missing clip is logged once by the
// asset cache and plays nothing; a world without audio plays nothing. `range` says how far it
// carries (a horse's neigh farther than a footstep).
void PlaySoundAt(World& world, std::string_view clipPath, glm::vec3 position, float volume = 1,
                 const AudioRange& range = {});

}  // namespace engine
