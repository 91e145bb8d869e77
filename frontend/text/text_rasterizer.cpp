/*
 * Renders text into a single-channel coverage bitmap with its size and caret position. Render
 * wraps and shortens the text through the shaper, shapes each line to measure it, then draws run
 * by run with SDL_ttf and merges the results. Opened fonts are kept in fonts_ by face and pixel
 * size and closed by the destructor.
 */
#include "frontend/text/text_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "frontend/text/visible_text.h"

namespace frontend {

TextRasterizer::TextRasterizer(TextShaper& shaper) : shaper_(shaper) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::LogError("fonts: SDL_ttf cannot start: {}", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so this precedes TTF_Quit.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRasterizer::FontFor(const FontFace& face, int pixelSize) {
    // The key holds the face's address, so faces must stay in place while this object uses them.
    auto key = std::make_pair(&face, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        engine::LogWarning("fonts: {} cannot be opened: {}", face.file.string(), TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so it is warned about once per face and size and not
    // retried.
    fonts_.emplace(key, font);
    return font;
}

TextBitmap TextRasterizer::Render(std::string_view text, int pixelSize, float wrapWidth,
                                  HorizontalAlign align) {
    TextBitmap bitmap;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::vector<ShapedLine> lines;
    std::vector<std::string> texts =
        shaper_.Wrap(VisibleText(text), static_cast<float>(pixelSize), wrapWidth);
    // A word longer than the width (a long name without spaces) is shortened, not drawn past
    // the edge.
    if (wrapWidth > 0) {
        for (std::string& line : texts) {
            // This has to happen before shaping, because the runs' byte offsets refer to the final
            // strings in texts.
            line = shaper_.Ellipsize(line, static_cast<float>(pixelSize), wrapWidth);
        }
    }
    float ascent = 0;
    float descent = 0;
    float width = 0;
    for (const std::string& lineText : texts) {
        lines.push_back(lineText.empty() ? shaper_.EmptyLine(static_cast<float>(pixelSize))
                                         : shaper_.Shape(lineText, static_cast<float>(pixelSize)));
        ascent = std::max(ascent, lines.back().ascent);
        descent = std::max(descent, lines.back().descent);
        width = std::max(width, lines.back().width);
    }
    // One height serves all lines, from the largest ascent and descent: 14.3 and 4.2 give 19.
    // Being whole, it loses nothing when cast to int below.
    bitmap.lineHeight = std::ceil(ascent + descent);
    bitmap.blockWidth = std::ceil(width);
    const auto offsetOf = [&](float lineWidth) {
        switch (align) {
            case HorizontalAlign::Left:
                return 0.0f;
            case HorizontalAlign::Center:
                return std::floor((width - lineWidth) * 0.5f);
            case HorizontalAlign::Right:
                return width - lineWidth;
        }
        return 0.0f;
    };
    // Relies on Wrap returning at least one line, even for empty text.
    const ShapedLine& last = lines.back();
    // The caret stands where the text ends: at the right edge of the last line, or its left edge
    // when that line is right to left.
    bitmap.caretX = offsetOf(last.width) + (last.rtl ? 0.0f : last.width);
    bitmap.caretY = bitmap.lineHeight * static_cast<float>(lines.size() - 1);
    // The measurements and caret are already set here, so callers can still lay out text that has
    // no pixels.
    if (width <= 0 || !ttfReady_) return bitmap;

    // A little room on the right for glyphs that overhang their advance (italics, marks).
    const int overhang = pixelSize / 4 + 1;
    // At size 20 the overhang is 6, so a width of 100.4 gives 101 + 6 = 107 pixels.
    bitmap.width = static_cast<int>(std::ceil(width)) + overhang;
    bitmap.height = static_cast<int>(bitmap.lineHeight) * static_cast<int>(lines.size());
    bitmap.coverage.assign(size_t(bitmap.width) * bitmap.height, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t l = 0; l < lines.size(); ++l) {
        const ShapedLine& line = lines[l];
        const std::string& lineText = texts[l];
        const float left = offsetOf(line.width);
        const int top = static_cast<int>(bitmap.lineHeight) * static_cast<int>(l);
        for (const ShapedRun& run : line.runs) {
            TTF_Font* font = FontFor(*run.face, pixelSize);
            // A font that did not open costs only its own runs; the rest of the line is still
            // drawn.
            if (!font) continue;
            // The font is shared between runs, so direction and script are set each time;
            // otherwise the previous run's settings would apply.
            TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(font, ScriptTag(run.script));
            const std::string piece = lineText.substr(run.begin, run.end - run.begin);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.c_str(), white);
            if (!surface) continue;  // all spaces: nothing to draw
            const int x0 = static_cast<int>(std::lround(left + run.x));
            // Puts different fonts on one baseline: with a line ascent of 19 and a font ascent of
            // 15, the surface starts 4 pixels below the line's top.
            const int y0 = top + static_cast<int>(std::lround(ascent)) - TTF_FontAscent(font);
            SDL_LockSurface(surface);
            const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
            const std::uint32_t alphaMask = surface->format->Amask;
            const int alphaShift = surface->format->Ashift;
            for (int y = 0; y < surface->h; ++y) {
                const int dy = y0 + y;
                if (dy < 0 || dy >= bitmap.height) continue;
                // The pitch counts bytes and may include padding, so it is applied before the cast
                // to 32-bit pixels.
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(pixels + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    const int dx = x0 + x;
                    if (dx < 0 || dx >= bitmap.width) continue;
                    const auto a = static_cast<std::uint8_t>((row[x] & alphaMask) >> alphaShift);
                    std::uint8_t& dst = bitmap.coverage[size_t(dy) * bitmap.width + dx];
                    // Surfaces of neighbouring runs can overlap. Taking the maximum keeps a
                    // glyph's 200 where the next surface has 0, while plain assignment would erase
                    // it.
                    dst = std::max(dst, a);
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    return bitmap;
}

}  // namespace frontend
