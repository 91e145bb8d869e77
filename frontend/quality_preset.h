// What each quality level asks of the renderer: the game's settings pick a level 0..5, the
// renderer reads the preset every frame.
#pragma once

namespace frontend {

struct QualityPreset {
    float resolutionScale = 1.0f;  // of the drawable size, for the whole frame
    int msaaSamples = 0;           // 0: no multisampling
    int shadowMapSize = 2048;      // texels per side of the sun's shadow map; 0: no shadows
    float shadowDistance = 60;     // metres from the camera that receive sun shadows
    int shadowTaps = 4;            // filtered shadow-map reads per pixel (1 or 4)
    float drawDistanceScale = 1;   // times the camera's far clip plane (fog follows it)
    int pointLights = 4;           // nearest point lights shading each frame, 0..4
    // Highlights and sky reflections; without, surfaces take diffuse light only (a fifth of
    // the pixel cost on a software renderer).
    bool specular = true;
    // A mesh whose bounding sphere's radius covers fewer pixels than this is drawn coarse.
    float detailPixels = 24;
    // Fraction of the particles effects ask for (engine::ParticleScaleForLevel); the desktop OS
    // services set the engine's particle budget from it.
    float particleScale = 1;
    bool operator==(const QualityPreset&) const = default;
};

// Levels outside 0..5 are clamped into it.
QualityPreset PresetForLevel(int level);

}  // namespace frontend
