#include "frontend/quality_preset.h"

#include <algorithm>
#include <array>

#include "engine/render/particle_quality.h"

namespace frontend {

QualityPreset PresetForLevel(int level) {
    // Low levels trade sharpness for fill rate; only the top levels pay for multisampling.
    // The lowest level draws no shadow map: under llvmpipe its shadow pass alone
    // costs about a quarter of its frame, and its short shadow distance showed few shadows
    // from a raised camera. Level 1 keeps a small map read once (its hardware filter still
    // softens the edge).
    static constexpr std::array<QualityPreset, 6> kPresets{{
        {0.75f, 0, 0, 0, 0, 0.5f, 0, false, 64, 0},
        {0.85f, 0, 1024, 40, 1, 0.6f, 2, false, 48, 0},
        {0.9f, 0, 1024, 50, 4, 0.75f, 4, true, 40, 0},
        {1.0f, 0, 2048, 60, 4, 0.85f, 4, true, 32, 0},
        {1.0f, 2, 2048, 80, 4, 1.0f, 4, true, 24, 0},
        {1.0f, 4, 4096, 100, 4, 1.0f, 4, true, 16, 0},
    }};
    const int clamped = std::clamp(level, 0, 5);
    QualityPreset preset = kPresets[static_cast<size_t>(clamped)];
    preset.particleScale = engine::ParticleScaleForLevel(clamped);
    return preset;
}

}  // namespace frontend
