// Fire-and-forget sounds from a point in the world: a footstep, a clash of steel, an arrow
// striking wood. The voice lives on a short-lived object at that point, so it is heard from
// there and ends by itself.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace engine {

class World;

// `clipPath` is an asset path ("audio/sfx/hit_metal.wav"). A missing clip is logged once by the
// asset cache and plays nothing; a world without audio plays nothing.
void PlaySoundAt(World& world, std::string_view clipPath, glm::vec3 position, float volume = 1);

}  // namespace engine
