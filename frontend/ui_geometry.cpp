/*
 * Builds the UI's triangles on the CPU. Each Append function adds whole triangles, three vertices
 * apiece without indices, to the end of the caller's list and leaves what is already there alone.
 * Rects without area add nothing, so callers must measure how much the list grew instead of
 * assuming a fixed count. Sliced sprites and straight fills are made of AppendQuad calls, while
 * the radial fill builds its own fan.
 */
#include "frontend/ui_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// A vertex at screen point p, its texture coordinate interpolated across the rect.
UiVertex At(const engine::ScreenRect& rect, const UvRect& uv, glm::vec2 p,
            const UiVertex& colored) {
    UiVertex v = colored;
    v.x = p.x;
    v.y = p.y;
    // A rect without width or height would divide by zero, so its vertices take the first edge's
    // texture coordinate.
    const float fx = rect.w > 0 ? (p.x - rect.x) / rect.w : 0.0f;
    const float fy = rect.h > 0 ? (p.y - rect.y) / rect.h : 0.0f;
    v.u = uv.u0 + (uv.u1 - uv.u0) * fx;
    v.v = uv.v0 + (uv.v1 - uv.v0) * fy;
    return v;
}

UiVertex Colored(const engine::Color& color) {
    UiVertex v;
    SetColor(v, color);
    return v;
}

// Shrinks a pair of borders to fit a span, keeping their ratio.
void FitBorders(float span, float& first, float& second) {
    // Borders of 20 and 40 in a span of 30 are scaled by 0.5 to 10 and 20, so they meet without
    // overlapping. Borders that already fit are left alone, so they never grow.
    const float sum = first + second;
    if (sum > span && sum > 0) {
        const float k = std::max(0.0f, span) / sum;
        first *= k;
        second *= k;
    }
}

}  // namespace

void SetColor(UiVertex& vertex, const engine::Color& color) {
    vertex.r = ToByte(color.r);
    vertex.g = ToByte(color.g);
    vertex.b = ToByte(color.b);
    vertex.a = ToByte(color.a);
}

void AppendQuad(std::vector<UiVertex>& out, const engine::ScreenRect& rect, const UvRect& uv,
                const engine::Color& color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const UiVertex c = Colored(color);
    const UiVertex tl = At(rect, uv, {rect.x, rect.y}, c);
    const UiVertex tr = At(rect, uv, {rect.x + rect.w, rect.y}, c);
    const UiVertex bl = At(rect, uv, {rect.x, rect.y + rect.h}, c);
    const UiVertex br = At(rect, uv, {rect.x + rect.w, rect.y + rect.h}, c);
    // Both triangles share the diagonal from top-left to bottom-right and run clockwise on screen.
    out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

void AppendQuadCorners(std::vector<UiVertex>& out, const engine::ScreenRect& rect,
                       const std::array<glm::vec2, 4>& uv, const engine::Color& color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Same order as the uv array: clockwise from the top-left. Changing one without the other
    // would twist the picture.
    const std::array<glm::vec2, 4> corners{{{rect.x, rect.y},
                                            {rect.x + rect.w, rect.y},
                                            {rect.x + rect.w, rect.y + rect.h},
                                            {rect.x, rect.y + rect.h}}};
    std::array<UiVertex, 4> v;
    for (std::size_t i = 0; i < 4; ++i) {
        v[i] = Colored(color);
        v[i].x = corners[i].x;
        v[i].y = corners[i].y;
        v[i].u = uv[i].x;
        v[i].v = uv[i].y;
    }
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void AppendSliced(std::vector<UiVertex>& out, const engine::ScreenRect& rect, glm::vec2 spriteSize,
                  const SpriteBorder& border, float borderScale, const engine::Color& color) {
    // The sprite size is a divisor below, so it has to be positive.
    if (rect.w <= 0 || rect.h <= 0 || spriteSize.x <= 0 || spriteSize.y <= 0) return;
    float left = border.left * borderScale;
    float right = border.right * borderScale;
    float top = border.top * borderScale;
    float bottom = border.bottom * borderScale;
    FitBorders(rect.w, left, right);
    FitBorders(rect.h, top, bottom);
    // The cut lines of the three columns, and below of the three rows. A rect at 0, 100 wide, with
    // borders of 10 is cut at 0, 10, 90 and 100.
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
    const std::array<float, 4> ys{rect.y, rect.y + top, rect.y + rect.h - bottom, rect.y + rect.h};
    // Texture cuts use the unscaled border, since borderScale and FitBorders change only the size
    // on screen. A border of 8 in a sprite 32 wide cuts at 0.25 and 0.75.
    const std::array<float, 4> us{0, border.left / spriteSize.x, 1 - border.right / spriteSize.x,
                                  1};
    const std::array<float, 4> vs{0, border.top / spriteSize.y, 1 - border.bottom / spriteSize.y,
                                  1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A border of 0 gives a cell without area, which AppendQuad drops, so fewer than nine
            // quads may come out.
            AppendQuad(out, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                       {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
        }
    }
}

void AppendFilled(std::vector<UiVertex>& out, const engine::ScreenRect& rect,
                  engine::FillMethod method, float amount, const engine::Color& color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || rect.w <= 0 || rect.h <= 0) return;
    switch (method) {
        case engine::FillMethod::Horizontal:
            // The texture is cut by the same share as the rect, so the picture is uncovered and
            // not squeezed.
            AppendQuad(out, {rect.x, rect.y, rect.w * amount, rect.h}, {0, 0, amount, 1}, color);
            return;
        // Screen y points down, so growing from the bottom moves the top edge. At 0.25 a rect 100
        // high starts 75 down and shows v from 0.75 to 1.
        case engine::FillMethod::Vertical:
            AppendQuad(out, {rect.x, rect.y + rect.h * (1 - amount), rect.w, rect.h * amount},
                       {0, 1 - amount, 1, 1}, color);
            return;
        case engine::FillMethod::Radial360:
            break;
    }
    // A fan from the centre to the rect's outline. Between two consecutive angles in the list
    // the outline is one straight edge, so each fan triangle covers its slice exactly.
    const UiVertex c = Colored(color);
    const UvRect uv;
    const float hw = rect.w * 0.5f;
    const float hh = rect.h * 0.5f;
    const glm::vec2 centre{rect.x + hw, rect.y + hh};
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const float end = amount * kTau;
    // The arguments are swapped from the usual y, x because angles here start at "up" and grow
    // clockwise. A square gives 45 degrees.
    const float corner = std::atan2(hw, hh);  // angle of the top-right corner from "up"
    // Room for the start, four corners and the end. The corners are listed in rising order, and
    // only those before the end are kept: a square at amount 0.5 gives 0, 45, 135 and 180 degrees,
    // so three triangles.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = 0;
    for (float a : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                    kTau - corner}) {
        if (a < end) angles[count++] = a;
    }
    angles[count++] = end;
    // Follows the direction from the centre until it meets the nearer of the vertical and
    // horizontal sides. With half sizes 50 and 20, 90 degrees reaches the right side after 50. A
    // direction parallel to a side never meets it, so that distance is infinite.
    auto outline = [&](float angle) {
        const glm::vec2 d{std::sin(angle), -std::cos(angle)};
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : INFINITY;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : INFINITY;
        return centre + d * std::min(tx, ty);
    };
    const UiVertex mid = At(rect, uv, centre, c);
    for (size_t i = 0; i + 1 < count; ++i) {
        // Two equal angles would give a triangle without area.
        if (angles[i + 1] - angles[i] <= 0) continue;
        out.push_back(mid);
        out.push_back(At(rect, uv, outline(angles[i]), c));
        out.push_back(At(rect, uv, outline(angles[i + 1]), c));
    }
}

// The smaller of the two scales makes both sides fit. A 50 by 50 sprite in a 200 by 100 rect is
// scaled by 2 to 100 by 100 and moved in by 50 on the left. A size that is not positive returns
// the rect unchanged.
engine::ScreenRect FitAspect(const engine::ScreenRect& rect, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float scale = std::min(rect.w / spriteSize.x, rect.h / spriteSize.y);
    const float w = spriteSize.x * scale;
    const float h = spriteSize.y * scale;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

}  // namespace frontend
