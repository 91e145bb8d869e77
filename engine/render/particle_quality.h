// How many particles a quality level affords, as a fraction of what an effect asks for: the
// window's quality presets hand it to SetParticleQualityScale (particle_system.h) whenever the
// level changes, so every system's emission and limit follow the player's setting.
#pragma once

namespace engine {

// Levels outside 0..5 are clamped; 1 from the default level (3) up, so effects look as
// authored unless the player lowers the setting.
float ParticleScaleForLevel(int qualityLevel);

}  // namespace engine
