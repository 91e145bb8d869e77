// Triangles for the UI pass: plain quads, 9-slice sprites and filled images (bars and the
// radial loading ring). Pure geometry in screen pixels (origin top-left, y down) so it is
// tested without a GPU; texture coordinates have v = 0 at the image's top row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "frontend/sprite_catalog.h"

namespace frontend {

struct UiVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

// Clamped to 0..1 and rounded to bytes.
void SetColor(UiVertex& vertex, const engine::Color& color);

// Two triangles covering `rect`, textured with `uv`.
void AppendQuad(std::vector<UiVertex>& out, const engine::ScreenRect& rect, const UvRect& uv,
                const engine::Color& color);

// Two triangles covering `rect` with one texture coordinate per corner: top-left, top-right,
// bottom-right, bottom-left (a RawImage's turned or zoomed view).
void AppendQuadCorners(std::vector<UiVertex>& out, const engine::ScreenRect& rect,
                       const std::array<glm::vec2, 4>& uv, const engine::Color& color);

// Nine quads: corners keep their size (the sprite's border pixels times `borderScale`), edges
// stretch one way, the middle both. Borders that do not fit the rect shrink in proportion.
void AppendSliced(std::vector<UiVertex>& out, const engine::ScreenRect& rect, glm::vec2 spriteSize,
                  const SpriteBorder& border, float borderScale, const engine::Color& color);

// The filled part of the rect: Horizontal grows from the left, Vertical from the bottom,
// Radial360 clockwise from the top around the centre. Nothing for an amount of 0.
void AppendFilled(std::vector<UiVertex>& out, const engine::ScreenRect& rect,
                  engine::FillMethod method, float amount, const engine::Color& color);

// The largest rect of the sprite's aspect that fits `rect`, centred in it.
engine::ScreenRect FitAspect(const engine::ScreenRect& rect, glm::vec2 spriteSize);

}  // namespace frontend
