#include "frontend/raw_texture_cache.h"

namespace frontend {

const GlTexture& RawTextureCache::Get(const std::shared_ptr<const engine::UiTexture>& texture) {
    Entry& entry = entries_[texture.get()];
    // A texture made at the address of a freed one is a new texture.
    const bool same = !entry.source.expired() && entry.source.lock() == texture;
    if (!same || entry.revision != texture->Revision() || !entry.texture) {
        entry.source = texture;
        entry.revision = texture->Revision();
        entry.texture =
            GlTexture::FromRgba(texture->Width(), texture->Height(), texture->Pixels().data());
        ++uploads_;
    }
    return entry.texture;
}

void RawTextureCache::Sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace frontend
