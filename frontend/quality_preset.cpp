#include "frontend/quality_preset.h"

#include <algorithm>
#include <array>

namespace frontend {

QualityPreset PresetForLevel(int level) {
    // Low levels trade sharpness for fill rate; only the top levels pay for multisampling.
    static constexpr std::array<QualityPreset, 6> kPresets{{
        {0.75f, 0},
        {0.85f, 0},
        {0.9f, 0},
        {1.0f, 0},
        {1.0f, 2},
        {1.0f, 4},
    }};
    return kPresets[static_cast<size_t>(std::clamp(level, 0, 5))];
}

}  // namespace frontend
