// Lays a line of text out with HarfBuzz: script runs (script_runs.h), split further where the
// font fallback chain changes face, each shaped with its own script and direction, then placed
// in visual order. Sizes are pixels (the em size, as SDL_ttf's point size at 72 dpi).
#pragma once

#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/text/font_catalog.h"
#include "frontend/text/script_runs.h"

namespace frontend {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // byte offset into the line's text of the character(s) it shows
    float x = 0;                // left edge from the line's left edge, pixels
    float advance = 0;
};

struct ShapedRun {
    size_t begin = 0;  // bytes of the line's text
    size_t end = 0;
    Script script = Script::Common;
    bool rtl = false;
    const FontFace* face = nullptr;
    float x = 0;  // left edge on the line
    float width = 0;
    std::vector<ShapedGlyph> glyphs;  // left to right
};

struct ShapedLine {
    std::vector<ShapedRun> runs;  // left to right
    float width = 0;
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it, positive
    bool rtl = false;   // paragraph direction: where a caret at the end of the text goes

    // Every glyph of the line, left to right.
    std::vector<ShapedGlyph> Glyphs() const;
};

class TextShaper {
  public:
    explicit TextShaper(const FontCatalog& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // One line; line breaks in `text` are shaped as whatever the font shows for them.
    ShapedLine Shape(std::string_view text, float pixelSize);
    // Greedy word wrap to `maxWidth` (spaces, and between CJK characters); explicit line
    // breaks always break. A word longer than the width gets a line of its own.
    std::vector<std::string> Wrap(std::string_view text, float pixelSize, float maxWidth);
    // The line as it fits `maxWidth`: unchanged when it does, else cut at a character boundary
    // with "…" in place of the rest (only "…" when not even one character fits with it).
    std::string Ellipsize(std::string_view line, float pixelSize, float maxWidth);
    // Ascent and descent of an empty line at this size (the first font's).
    ShapedLine EmptyLine(float pixelSize) const;

    const FontCatalog& Fonts() const { return fonts_; }

  private:
    void ShapeRun(std::string_view text, ShapedRun& run, float pixelSize);

    const FontCatalog& fonts_;
    hb_buffer_t* buffer_;
};

}  // namespace frontend
