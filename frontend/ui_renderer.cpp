/*
 * Draws one frame of UI with a single shader and vertex buffer. Draw walks the UI system's list,
 * and the Add methods call Use to select a batch (one texture and one clip rect), append triangles
 * to vertices_ and add the growth to that batch's count. After that the vertices are uploaded
 * together and each batch with vertices becomes one draw call. Items blend over each other in list
 * order without a depth test, so an item may join only the latest batch. Geometry appended without
 * a Use before it and a count after it would be missing from the batches or drawn with the wrong
 * texture.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace frontend {
namespace {

// Rects that do not overlap give a size of 0, never a negative one: spans 0..10 and 20..30 have
// left 20 and right 10, so the width is 0.
engine::ScreenRect Intersect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Maps screen units with y down to clip space with y up: (0, 0) becomes (-1, 1), and on a screen
// 800 wide x = 400 becomes 0. The #version line has to be the very first of the source, so the raw
// string opens right before it.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so the white texture yields plain coloured
// shapes through the same shader.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Rows of an open drop-down list.
const engine::Color kOptionBackground{0.96f, 0.95f, 0.92f, 1};
const engine::Color kOptionChosen{0.80f, 0.70f, 0.50f, 1};
const engine::Color kOptionText{0.15f, 0.13f, 0.12f, 1};

// Anchors are numbered row by row, three to a row: the remainder is the column here, and AddLabel
// divides by 3 for the row. Anchor 5 is thus column 2, row 1: right, middle.
HorizontalAlign HorizontalOf(int anchor) {
    switch (anchor % 3) {
        case 0:
            return HorizontalAlign::Left;
        case 1:
            return HorizontalAlign::Center;
        default:
            return HorizontalAlign::Right;
    }
}

bool SameRect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a == b;
}

}  // namespace

// Needs a current GL context, as does the destructor. The vertex array remembers the layout and
// the buffer it reads from, so Draw only has to bind it again.
UiRenderer::UiRenderer(TextureCache& textures, TextCache& texts, const SpriteCatalog& sprites)
    : textures_(textures),
      texts_(texts),
      sprites_(sprites),
      program_(kVertexShader, kFragmentShader) {
    uScreen_ = program_.Uniform("uScreen");
    uTexture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Locations 0, 1 and 2 match the layout numbers in the vertex shader, and the offsets follow
    // UiVertex; a change to one needs the others changed too.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the colour bytes 0..255 into 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Makes the last batch one with this texture and clip, so callers may use batches_.back() right
// after it.
void UiRenderer::Use(GLuint texture, const engine::ScreenRect& clip) {
    if (!batches_.empty() && batches_.back().texture == texture &&
        SameRect(batches_.back().clip, clip)) {
        return;
    }
    // A batch that got no vertices is taken over instead of leaving an empty one behind. Its first
    // index still holds, since nothing has been appended since it was made.
    if (!batches_.empty() && batches_.back().count == 0) {
        batches_.back().texture = texture;
        batches_.back().clip = clip;
        return;
    }
    batches_.push_back({texture, clip, vertices_.size(), 0});
}

// `screen` is the size in the units the UI's rects use and `target` the size of the viewport in
// pixels. Without a UI system, or with a size that is not positive, nothing is drawn and the stats
// stay at zero; the sizes are divided by further down.
UiFrameStats UiRenderer::Draw(engine::World& world, glm::ivec2 target, glm::vec2 screen,
                              double seconds) {
    UiFrameStats stats;
    auto* ui = world.GetSystem<engine::UiSystem>();
    if (!ui || target.x <= 0 || target.y <= 0 || screen.x <= 0 || screen.y <= 0) return stats;
    // Kept for AddLabel, which times the caret's blinking by it.
    seconds_ = seconds;
    vertices_.clear();
    batches_.clear();
    const engine::InputField* focused = ui->FocusedInput();
    const engine::Text* caretText = focused ? focused->textComponent.Get() : nullptr;

    for (const engine::DrawItem& item : ui->DrawList()) {
        // Counts items listed, including those skipped below as invisible.
        ++stats.items;
        const float scale = item.canvas ? item.canvas->ScaleFactor() : 1.0f;
        // Option rows are handled before the graphic check because AddOption works from the item's
        // dropdown and never reads its graphic.
        if (item.kind == engine::DrawKind::DropdownOption) {
            AddOption(item, scale);
            continue;
        }
        if (!item.graphic) continue;
        engine::Color color = item.graphic->color * item.tint;
        color.a *= item.alpha;
        // At 0.001 the alpha byte would round to 0 (0.255 of 255), so the item could not be seen
        // anyway.
        if (color.a <= 0.001f) continue;
        if (item.kind == engine::DrawKind::Image) {
            if (auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
                AddImage(item, *image, scale, color);
            } else if (auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
                AddRawImage(item, *raw, color);
            }
        } else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            AddText(item, *text, scale, color, text == caretText);
        }
    }
    // Labels come after the whole draw list and so lie on top of it. They are clipped only by the
    // screen and their own rect, never wrap and have no caret.
    const engine::ScreenRect wholeScreen{0, 0, screen.x, screen.y};
    for (const engine::GuiLabel& label : ui->GuiLabels()) {
        ++stats.items;
        AddLabel(label.rect, wholeScreen, label.text, std::max(1, label.fontSize),
                 static_cast<int>(label.alignment), label.color, false, nullptr);
    }
    stats.vertices = vertices_.size();
    // Comes before the early return, so a frame without vertices sweeps too.
    rawTextures_.Sweep();
    if (vertices_.empty()) return stats;

    glViewport(0, 0, target.x, target.y);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, but the target's alpha adds the source at full weight.
    // Half-transparent over opaque gives 0.5 + 0.5 = 1; with GL_SRC_ALPHA there it would be 0.25 +
    // 0.5 = 0.75 and leave the target partly see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    glUniform2f(uScreen_, screen.x, screen.y);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(UiVertex);
    // The buffer only grows, and at least doubles when it does, so a slowly growing UI does not
    // reallocate every frame. With room for 1000 bytes, a need of 1200 allocates 2000.
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    // Clip rects are in screen units but glScissor wants target pixels, and the two sizes may
    // differ.
    const float sx = static_cast<float>(target.x) / screen.x;
    const float sy = static_cast<float>(target.y) / screen.y;
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        // Scissor boxes count from the bottom-left in target pixels.
        const int x0 = static_cast<int>(std::floor(batch.clip.x * sx));
        // Rounding outward keeps pixels that the clip covers only in part.
        const int x1 = static_cast<int>(std::ceil((batch.clip.x + batch.clip.w) * sx));
        const int y0 = static_cast<int>(std::floor(batch.clip.y * sy));
        const int y1 = static_cast<int>(std::ceil((batch.clip.y + batch.clip.h) * sy));
        // With a target 1080 high and sy 2, a clip at y 10, height 20 spans 20..60 from the top,
        // so the box starts at 1020 with height 40. GL rejects negative sizes, hence the max.
        glScissor(x0, target.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
    }
    // Unbinds the vertex array and turns scissor and blending off again, so they do not affect
    // drawing that follows. The depth test stays off.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return stats;
}

void UiRenderer::AddImage(const engine::DrawItem& item, const engine::Image& image, float scale,
                          const engine::Color& color) {
    const GlTexture& texture =
        image.sprite.empty() ? textures_.White() : textures_.Get(image.sprite);
    Use(texture.Id(), item.clip);
    const size_t before = vertices_.size();
    const glm::vec2 size{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    // Get also returns the white texture for a sprite that failed to load, so comparing ids
    // catches that as well as an empty name. Either way there are no borders and no aspect to
    // keep.
    const bool hasSprite = texture.Id() != textures_.White().Id();
    const SpriteBorder border = hasSprite ? sprites_.BorderOf(image.sprite) : SpriteBorder{};
    // Filled comes first, so a filled image ignores both borders and preserveAspect.
    if (image.type == engine::ImageType::Filled) {
        AppendFilled(vertices_, item.rect, image.fillMethod, image.GetFillAmount(), color);
    } else if (border.Any()) {
        // Bordered sprites are made to stretch by their middle, whatever the image type says.
        AppendSliced(vertices_, item.rect, size, border, scale, color);
    } else {
        const engine::ScreenRect rect =
            image.preserveAspect && hasSprite ? FitAspect(item.rect, size) : item.rect;
        AppendQuad(vertices_, rect, {}, color);
    }
    // Measured, not assumed, because a fill of 0 or an empty rect appends nothing.
    batches_.back().count += vertices_.size() - before;
}

void UiRenderer::AddRawImage(const engine::DrawItem& item, const engine::RawImage& image,
                             const engine::Color& color) {
    // Without a texture the rect is drawn in the plain colour.
    const GlTexture& texture = image.texture ? rawTextures_.Get(image.texture) : textures_.White();
    Use(texture.Id(), item.clip);
    const size_t before = vertices_.size();
    AppendQuadCorners(vertices_, item.rect, image.uvCorners, color);
    batches_.back().count += vertices_.size() - before;
}

void UiRenderer::AddText(const engine::DrawItem& item, const engine::Text& text, float scale,
                         const engine::Color& color, bool caret) {
    // The canvas scale goes into the font size, so glyphs are rasterized at their final size
    // instead of being stretched: 12 at scale 1.5 is drawn at 18. At least 1 keeps tiny scales
    // from asking for size 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    AddLabel(item.rect, item.clip, text.text, pixelSize, static_cast<int>(text.alignment), color,
             true, caret ? &color : nullptr);
}

void UiRenderer::AddOption(const engine::DrawItem& item, float scale) {
    // The option index must lie within the current list, as it is used to index it below.
    if (!item.dropdown || item.option < 0 ||
        item.option >= static_cast<int>(item.dropdown->options.size())) {
        return;
    }
    const bool chosen = item.option == item.dropdown->GetValue();
    engine::Color background = chosen ? kOptionChosen : kOptionBackground;
    background.a *= item.alpha;
    // The background goes first so that the caption drawn next lies over it.
    Use(textures_.White().Id(), item.clip);
    const size_t before = vertices_.size();
    AppendQuad(vertices_, item.rect, {}, background);
    batches_.back().count += vertices_.size() - before;

    const engine::Text* caption = item.dropdown->captionText.Get();
    // Rows copy the size and colour of the dropdown's caption so that they look alike; the fixed
    // values serve a dropdown without one.
    const int fontSize = caption ? caption->fontSize : 14;
    engine::Color color = caption ? caption->color : kOptionText;
    color.a *= item.alpha;
    const float pad = 10 * scale;
    // Padding on both sides narrows the text area by twice the pad, and AddLabel cuts a caption
    // that is longer.
    const engine::ScreenRect inner{item.rect.x + pad, item.rect.y, item.rect.w - 2 * pad,
                                   item.rect.h};
    AddLabel(inner, item.clip, item.dropdown->options[static_cast<size_t>(item.option)],
             std::max(1, static_cast<int>(std::lround(fontSize * scale))),
             static_cast<int>(engine::TextAnchor::MiddleLeft), color, false, nullptr);
}

// Places a text texture in the rect by its anchor, chooses how it is clipped, and adds the caret
// when caretColor is given. `alignment` counts anchors row by row, as in HorizontalOf.
void UiRenderer::AddLabel(const engine::ScreenRect& rect, const engine::ScreenRect& clip,
                          std::string_view text, int pixelSize, int alignment,
                          const engine::Color& color, bool wrap, const engine::Color* caretColor) {
    const HorizontalAlign horizontal = HorizontalOf(alignment);
    // 0 turns wrapping off, so a wrapped label in a rect narrower than a pixel asks for 1 instead.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.w))) : 0;
    const TextTexture& shown = texts_.Get(text, pixelSize, wrapWidth, horizontal);
    float x = rect.x;
    if (horizontal == HorizontalAlign::Center) x = rect.x + (rect.w - shown.width) * 0.5f;
    if (horizontal == HorizontalAlign::Right) x = rect.x + rect.w - shown.width;
    float y = rect.y;
    const int vertical = alignment / 3;
    if (vertical == 1) y = rect.y + (rect.h - shown.height) * 0.5f;
    if (vertical == 2) y = rect.y + rect.h - shown.height;
    // More lines than the widget holds: its first lines show, cut at its edges, rather than
    // running over the widgets around it. A single line may overhang a little (accents).
    engine::ScreenRect inside = clip;
    if (shown.height > rect.h && shown.height > shown.lineHeight * 1.5f) {
        y = rect.y;
        inside = Intersect(clip, rect);
    } else if (!wrap) {
        // Unwrapped text is cut at the rect's left and right sides only; up and down it keeps the
        // caller's clip, so accents may still reach out.
        inside = Intersect(clip, {rect.x, clip.y, rect.w, clip.h});
    }
    // Whole pixels keep glyph edges crisp.
    x = std::round(x);
    y = std::round(y);
    // Text that draws nothing has no texture, but the caret below still has to appear, as in an
    // empty input field.
    if (shown.texture) {
        Use(shown.texture.Id(), inside);
        const size_t before = vertices_.size();
        // The quad takes the texture's own size, not the rect's, so the glyphs are not stretched.
        AppendQuad(vertices_,
                   {x, y, static_cast<float>(shown.texture.Width()),
                    static_cast<float>(shown.texture.Height())},
                   {}, color);
        batches_.back().count += vertices_.size() - before;
    }
    // The caret blinks about twice a second, as text fields usually do.
    if (caretColor && std::fmod(seconds_, 1.06) < 0.53) {
        // Uses the caller's clip and not the narrower one, so a caret just past the text's end is
        // not cut off at the rect's edge.
        Use(textures_.White().Id(), clip);
        const size_t before = vertices_.size();
        // The caret thickens with the text: 1 for size 14, 2 for 24, 3 for 36, and never under 1.
        const float width = std::max(1.0f, std::round(pixelSize / 12.0f));
        AppendQuad(vertices_, {x + shown.caretX, y + shown.caretY, width, shown.lineHeight}, {},
                   *caretColor);
        batches_.back().count += vertices_.size() - before;
    }
}

}  // namespace frontend
