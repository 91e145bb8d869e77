#include "engine/render/particle_quality.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"

namespace engine {

float ParticleScaleForLevel(int qualityLevel) {
    // Particles are overdraw: the software and phone floor pays for every one in fill rate.
    static constexpr std::array<float, 6> kScale{0.25f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    return kScale[static_cast<size_t>(std::clamp(qualityLevel, 0, 5))];
}

float ParticleScale(World& world) {
    return ParticleScaleForLevel(world.GetOs().GetQualityLevel());
}

}  // namespace engine
