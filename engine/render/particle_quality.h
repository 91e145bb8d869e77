// How many particles the current quality level affords, as a fraction of what an effect asks
// for. The engine's particle system reads it (emission rates and caps are multiplied by it), and
// the frontend's quality presets show the same value, so both layers agree on one table.
#pragma once

namespace engine {

class World;

// Levels outside 0..5 are clamped; 1 at the top levels.
float ParticleScaleForLevel(int qualityLevel);
// The scale for the world's current quality level (OsServices::GetQualityLevel).
float ParticleScale(World& world);

}  // namespace engine
