/*
 * Finds textures by asset path in a map that fills on demand, with one white texture standing in
 * for failed loads.
 */
#include "frontend/texture_cache.h"

#include <array>

#include "engine/core/log.h"
#include "frontend/png_file.h"

namespace frontend {

TextureCache::TextureCache(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    std::array<std::uint8_t, 16> pixels;
    // Four opaque white texels: multiplied by a vertex colour they leave it unchanged.
    pixels.fill(255);
    white_ = GlTexture::FromRgba(2, 2, pixels.data());
}

const GlTexture& TextureCache::Get(const std::string& assetPath) {
    auto it = textures_.find(assetPath);
    if (it == textures_.end()) {
        std::string error;
        GlTexture texture;
        if (assetPath.find("..") != std::string::npos) {
            engine::LogWarning("sprite \"{}\": paths may not leave the assets folder; drawn plain",
                               assetPath);
        } else if (auto image = ReadPng(assetsDir_ / assetPath, &error)) {
            texture = GlTexture::FromRgba(image->width, image->height, image->pixels.data());
        } else {
            engine::LogWarning("sprite \"{}\": {}; drawn plain", assetPath, error);
        }
        // Failures are stored as well, so a bad path is not read again. References handed out stay
        // valid as the map grows, because unordered_map does not move its elements.
        it = textures_.emplace(assetPath, std::move(texture)).first;
    }
    return it->second ? it->second : white_;
}

bool TextureCache::IsLoaded(const std::string& assetPath) {
    return Get(assetPath).Id() != white_.Id();
}

}  // namespace frontend
