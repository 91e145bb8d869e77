// Turns text into a coverage bitmap: wrapped and aligned lines, each run drawn by SDL_ttf (with
// its HarfBuzz shaping, told the run's script and direction) at the place the line layout gave
// it. The bitmap is white-agnostic coverage, so one picture serves every colour.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/text/text_shaper.h"

namespace frontend {

enum class HorizontalAlign { Left, Center, Right };

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, top row first
    float blockWidth = 0;                // widest line; the bitmap adds room for overhanging glyphs
    float lineHeight = 0;
    // Where a caret after the last character sits, from the bitmap's top-left.
    float caretX = 0;
    float caretY = 0;
    bool Empty() const { return width == 0 || height == 0; }
};

class TextRasterizer {
  public:
    explicit TextRasterizer(TextShaper& shaper);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // wrapWidth 0: no wrapping; otherwise a line still wider than it ends in "…". Control
    // characters are not drawn. Empty text gives an empty bitmap with the caret placed.
    TextBitmap Render(std::string_view text, int pixelSize, float wrapWidth, HorizontalAlign align);

  private:
    TTF_Font* FontFor(const FontFace& face, int pixelSize);

    TextShaper& shaper_;
    bool ttfReady_ = false;
    std::map<std::pair<const FontFace*, int>, TTF_Font*> fonts_;
};

}  // namespace frontend
