// Sprite and material textures by asset path ("ui/button.png"), loaded on first use and kept
// for the run. A file that cannot be read is reported once and drawn as plain white, so the
// widget still shows its colour.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "frontend/gl/gl_texture.h"

namespace frontend {

class TextureCache {
  public:
    explicit TextureCache(std::filesystem::path assetsDir);

    // Never fails: the white texture stands in for anything unreadable.
    const GlTexture& Get(const std::string& assetPath);
    const GlTexture& White() const { return white_; }
    // Whether the path loaded as a real picture (tests, and sizing sliced sprites).
    bool IsLoaded(const std::string& assetPath);

  private:
    std::filesystem::path assetsDir_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> textures_;  // empty texture: failed once
};

}  // namespace frontend
