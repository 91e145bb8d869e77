// The UI pass: the UI system's draw list, bottom first, as textured triangles. Vertices for the
// whole frame go into one reused buffer; consecutive items with the same texture and clip rect
// share one draw call. Sprites with borders are 9-sliced, filled images draw their fraction,
// texts come from the text cache, the focused input field shows a blinking caret.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "frontend/gl/gl_program.h"
#include "frontend/raw_texture_cache.h"
#include "frontend/sprite_catalog.h"
#include "frontend/text/text_cache.h"
#include "frontend/texture_cache.h"
#include "frontend/ui_geometry.h"

namespace engine {
class Image;
class RawImage;
class Text;
class World;
}  // namespace engine

namespace frontend {

struct UiFrameStats {
    int items = 0;
    int drawCalls = 0;
    size_t vertices = 0;
};

class UiRenderer {
  public:
    UiRenderer(TextureCache& textures, TextCache& texts, const SpriteCatalog& sprites);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws over the bound framebuffer of `target` pixels; `screen` is the UI's screen size
    // (the draw list's coordinates), stretched over the target. `seconds` drives the caret.
    UiFrameStats Draw(engine::World& world, glm::ivec2 target, glm::vec2 screen, double seconds);
    const RawTextureCache& RawTextures() const { return rawTextures_; }

  private:
    struct Batch {
        GLuint texture = 0;
        engine::ScreenRect clip;
        size_t first = 0;
        size_t count = 0;
    };

    void AddImage(const engine::DrawItem& item, const engine::Image& image, float scale,
                  const engine::Color& color);
    void AddRawImage(const engine::DrawItem& item, const engine::RawImage& image,
                     const engine::Color& color);
    void AddText(const engine::DrawItem& item, const engine::Text& text, float scale,
                 const engine::Color& color, bool caret);
    void AddOption(const engine::DrawItem& item, float scale);
    // Text placed inside `rect` by the alignment; returns where it went.
    void AddLabel(const engine::ScreenRect& rect, const engine::ScreenRect& clip,
                  std::string_view text, int pixelSize, int alignment, const engine::Color& color,
                  bool wrap, const engine::Color* caretColor);
    // Starts a new batch unless the last one has this texture and clip.
    void Use(GLuint texture, const engine::ScreenRect& clip);

    TextureCache& textures_;
    TextCache& texts_;
    RawTextureCache rawTextures_;
    const SpriteCatalog& sprites_;
    GlProgram program_;
    GLint uScreen_ = -1;
    GLint uTexture_ = -1;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    size_t vboCapacity_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    double seconds_ = 0;
};

}  // namespace frontend
