// Rendered texts as textures, one per (text, pixel size, wrap width, alignment), in white so a
// colour change never re-renders. Least recently used entries go once the cache is full, so a
// timer label that changes every frame cannot grow it without end.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/gl/gl_texture.h"
#include "frontend/text/text_rasterizer.h"

namespace frontend {

struct TextTexture {
    GlTexture texture;  // empty for empty text
    float width = 0;    // of the text block; the texture has a little room for overhangs
    float height = 0;
    float lineHeight = 0;
    float caretX = 0;
    float caretY = 0;
};

class TextCache {
  public:
    TextCache(TextRasterizer& rasterizer, size_t capacity = 256);

    const TextTexture& Get(std::string_view text, int pixelSize, int wrapWidth,
                           HorizontalAlign align);
    size_t Size() const { return entries_.size(); }
    size_t Capacity() const { return capacity_; }

  private:
    struct Entry {
        std::string key;
        TextTexture text;
    };

    TextRasterizer& rasterizer_;
    size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::string key_;  // reused so a hit allocates nothing
};

}  // namespace frontend
