// Slides its renderer's texture along its width over time: flowing water, a scrolling banner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class TextureScroll : public engine::Component {
  public:
    float scrollSpeed = 0.5f;
    // Its own renderer, taken when it starts.
    engine::Ref<engine::MeshRenderer> rend;

    static void Reflect(engine::TypeBuilder<TextureScroll>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
