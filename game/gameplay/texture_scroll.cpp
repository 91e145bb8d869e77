/*
 * Takes the renderer at start and rewrites its material's horizontal texture offset on each
 * update.
 */
#include "game/gameplay/texture_scroll.h"

#include "engine/core/world.h"

namespace game {

void TextureScroll::Reflect(engine::TypeBuilder<TextureScroll>& t) {
    t.Field("scrollSpeed", &TextureScroll::scrollSpeed);
}

void TextureScroll::Start() {
    rend = GetComponent<engine::MeshRenderer>();
}

void TextureScroll::Update() {
    // The main texture is the first material's.
    engine::Material material = rend->GetMaterial();
    // Derived from total time, not summed per frame: at speed 0.5, 4 seconds give 2.
    material.textureOffset = {static_cast<float>(GetWorld().GetTime().time) * scrollSpeed, 0};
    // `material` is a local copy, so the new offset has to be set back.
    rend->SetMaterial(material);
}

}  // namespace game
