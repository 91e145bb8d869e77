// The 9-slice borders of the interface sprites, from assets/ui/sprites.json. Sprites are named
// in scenes by their asset path ("ui/button.png"); the catalog answers by that path.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace frontend {

// Pixels of the sprite image that stay unstretched at each edge.
struct SpriteBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class SpriteCatalog {
  public:
    // A missing or damaged file logs a warning and gives an empty catalog: sprites still draw,
    // stretched whole.
    static SpriteCatalog Load(const std::filesystem::path& assetsDir);
    // Parses the file's text; `fileName` names it in warnings.
    static SpriteCatalog Parse(std::string_view text, std::string_view fileName);

    // No border (all zero) for sprites the catalog does not know.
    SpriteBorder BorderOf(std::string_view spritePath) const;
    size_t Size() const { return borders_.size(); }

  private:
    std::map<std::string, SpriteBorder, std::less<>> borders_;
};

}  // namespace frontend
