// Draws a world: the 3D pass (shadow map, opaque scene, sky), then the UI pass over it, into an
// offscreen target sized by the quality preset (resolution scale, multisampling), then stretched
// onto the window. Needs a current GL ES 3 context for its whole life.
#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "frontend/gl/render_target.h"
#include "frontend/png_file.h"
#include "frontend/quality_preset.h"
#include "frontend/scene_renderer.h"
#include "frontend/sprite_catalog.h"
#include "frontend/text/font_catalog.h"
#include "frontend/text/text_cache.h"
#include "frontend/text/text_rasterizer.h"
#include "frontend/text/text_shaper.h"
#include "frontend/texture_cache.h"
#include "frontend/ui_renderer.h"

namespace engine {
class World;
}

namespace frontend {

struct FrameStats {
    SceneFrameStats scene;
    UiFrameStats ui;
    // Every draw call of the frame, both passes (an FPS overlay's figure).
    int DrawCalls() const { return scene.drawCalls + ui.drawCalls; }
};

class Renderer {
  public:
    explicit Renderer(const std::filesystem::path& assetsDir);

    // The UI lays out against `drawable` pixels; the scene is drawn at the preset's scale of
    // it and shown on framebuffer 0.
    FrameStats DrawFrame(engine::World& world, glm::ivec2 drawable, const QualityPreset& preset,
                         double seconds);
    // The current state of the world drawn at `supersize` times `drawable` (a picture for a
    // file, not for the window).
    RgbaImage Capture(engine::World& world, glm::ivec2 drawable, int supersize,
                      const QualityPreset& preset, double seconds);

    TextShaper& Shaper() { return shaper_; }
    TextCache& Texts() { return texts_; }
    const UiRenderer& Ui() const { return ui_; }
    glm::ivec2 LastTargetSize() const { return frame_.Size(); }
    // The camera and fog of the last scene pass drawn.
    const SceneView& LastSceneView() const { return scene_.View(); }

  private:
    FrameStats DrawInto(RenderTarget& target, engine::World& world, glm::vec2 uiScreen,
                        const QualityPreset& preset, double seconds);

    FontCatalog fonts_;
    TextShaper shaper_;
    TextRasterizer rasterizer_;
    TextCache texts_;
    TextureCache textures_;
    SpriteCatalog sprites_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderTarget frame_;
    RenderTarget capture_;
};

}  // namespace frontend
