/*
 * Keeps rendered texts in a list ordered by last use, with a map from key to list node. Get moves
 * a hit to the front; a miss drops the last entry if the cache is full, then renders. The returned
 * reference holds until a later miss evicts its entry.
 */
#include "frontend/text/text_cache.h"

#include <algorithm>

#include <fmt/format.h>

namespace frontend {

TextCache::TextCache(TextRasterizer& rasterizer, size_t capacity)
    : rasterizer_(rasterizer), capacity_(std::max<size_t>(1, capacity)) {}

const TextTexture& TextCache::Get(std::string_view text, int pixelSize, int wrapWidth,
                                  HorizontalAlign align) {
    key_.clear();
    // Numbers come first, as in "20:300:0:Play", so colons in the text cannot make two keys
    // collide.
    fmt::format_to(std::back_inserter(key_), "{}:{}:{}:", pixelSize, wrapWidth,
                   static_cast<int>(align));
    key_.append(text);
    if (auto it = index_.find(key_); it != index_.end()) {
        // Splicing relinks the node, so iterators in index_ stay valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->text;
    }
    if (entries_.size() >= capacity_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    TextBitmap bitmap = rasterizer_.Render(text, pixelSize, static_cast<float>(wrapWidth), align);
    Entry entry;
    entry.key = key_;
    if (!bitmap.Empty()) {
        entry.text.texture =
            GlTexture::FromCoverage(bitmap.width, bitmap.height, bitmap.coverage.data());
    }
    entry.text.width = bitmap.blockWidth;
    entry.text.height = bitmap.Empty() ? bitmap.lineHeight : static_cast<float>(bitmap.height);
    entry.text.lineHeight = bitmap.lineHeight;
    entry.text.caretX = bitmap.caretX;
    entry.text.caretY = bitmap.caretY;
    entries_.push_front(std::move(entry));
    index_.emplace(entries_.front().key, entries_.begin());
    return entries_.front().text;
}

}  // namespace frontend
