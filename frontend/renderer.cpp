/*
 * Ties the scene and UI renderers together over shared texture, text and sprite stores. DrawFrame
 * renders to an offscreen target and presents it, while Capture renders to a separate one and
 * reads it back; both go through DrawInto.
 */
#include "frontend/renderer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Renderer::Renderer(const std::filesystem::path& assetsDir)
    : shaper_(fonts_),
      rasterizer_(shaper_),
      texts_(rasterizer_),
      textures_(assetsDir),
      sprites_(SpriteCatalog::Load(assetsDir)),
      scene_(textures_),
      ui_(textures_, texts_, sprites_) {}

FrameStats Renderer::DrawInto(RenderTarget& target, engine::World& world, glm::vec2 uiScreen,
                              const QualityPreset& preset, double seconds) {
    FrameStats stats;
    // The scene comes first so that the UI lands on top of it.
    target.BindForDrawing();
    stats.scene = scene_.Draw(world, target.Size().x, target.Size().y, preset);
    stats.ui = ui_.Draw(world, target.Size(), uiScreen, seconds);
    return stats;
}

FrameStats Renderer::DrawFrame(engine::World& world, glm::ivec2 drawable,
                               const QualityPreset& preset, double seconds) {
    const float scale = std::clamp(preset.resolutionScale, 0.25f, 2.0f);
    // At scale 0.85 a width of 1280 becomes 1088; the floor of 1 keeps a tiny drawable from
    // rounding to zero.
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(drawable.x * scale))),
                          std::max(1, static_cast<int>(std::lround(drawable.y * scale)))};
    frame_.Ensure(size, preset.msaaSamples);
    // The UI gets the unscaled drawable size as its screen, whatever the resolution scale.
    FrameStats stats = DrawInto(frame_, world, glm::vec2(drawable), preset, seconds);
    frame_.Present(0, drawable);
    return stats;
}

RgbaImage Renderer::Capture(engine::World& world, glm::ivec2 drawable, int supersize,
                            const QualityPreset& preset, double seconds) {
    supersize = std::clamp(supersize, 1, 8);
    // The size follows supersize, not the preset's resolutionScale.
    capture_.Ensure(drawable * supersize, preset.msaaSamples);
    DrawInto(capture_, world, glm::vec2(drawable), preset, seconds);
    return capture_.Read();
}

}  // namespace frontend
