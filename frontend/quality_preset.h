// What each quality level asks of the renderer: the game's settings pick a level 0..5, the
// renderer reads the preset every frame.
#pragma once

namespace frontend {

struct QualityPreset {
    float resolutionScale = 1.0f;  // of the drawable size, for the whole frame
    int msaaSamples = 0;           // 0: no multisampling
    bool operator==(const QualityPreset&) const = default;
};

// Levels outside 0..5 are clamped into it.
QualityPreset PresetForLevel(int level);

}  // namespace frontend
