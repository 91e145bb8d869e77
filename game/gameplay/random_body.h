// Dresses a figure in one material drawn at random from a list each time it is shown, so a
// crowd built from one template does not look cloned.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class RandomBody : public engine::Component {
  public:
    // The body's renderers (a figure's limbs are plain mesh renderers, a skinned body one).
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    std::vector<engine::Material> mats;
    // The index drawn last.
    int value = 0;

    static void Reflect(engine::TypeBuilder<RandomBody>& t);

    void OnEnable() override;
};

}  // namespace game
