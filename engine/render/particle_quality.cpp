#include "engine/render/particle_quality.h"

#include <algorithm>
#include <array>

namespace engine {

float ParticleScaleForLevel(int qualityLevel) {
    // Particles are overdraw: the software and phone floor pays for every one in fill rate.
    static constexpr std::array<float, 6> kScale{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
    return kScale[static_cast<size_t>(std::clamp(qualityLevel, 0, 5))];
}

}  // namespace engine
