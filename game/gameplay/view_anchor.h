// Keeps its object at a fixed place in the main camera's view, turned with the camera: a 3D
// effect that belongs to the screen rather than the world, such as the coin that springs up in
// a corner of the view at every wave kill.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class ViewAnchor : public engine::Component {
  public:
    // Where the object sits in camera space: metres right, up and ahead of the camera.
    glm::vec3 viewOffset{0.8f, 0.5f, 2.5f};

    static void Reflect(engine::TypeBuilder<ViewAnchor>& t);

    void LateUpdate() override;
};

}  // namespace game
