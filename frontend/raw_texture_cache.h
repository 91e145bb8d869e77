// GL copies of the textures that code makes at run time (engine::UiTexture), uploaded on first
// use and again only when the texture's revision moves. Copies of textures nobody holds any
// more are dropped by Sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/ui_texture.h"
#include "frontend/gl/gl_texture.h"

namespace frontend {

class RawTextureCache {
  public:
    const GlTexture& Get(const std::shared_ptr<const engine::UiTexture>& texture);
    void Sweep();
    // Uploads so far: a texture written once is uploaded once.
    std::uint64_t Uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<const engine::UiTexture> source;
        std::uint64_t revision = 0;
        GlTexture texture;
    };
    std::unordered_map<const engine::UiTexture*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace frontend
