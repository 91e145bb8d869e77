// Spins its object a fixed amount each frame about its own axes: wheels, windmill sails.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class TyreRotation : public engine::Component {
  public:
    glm::vec3 rotationVector{1, 0, 0};
    // Degrees per frame along rotationVector.
    float speed = 0;

    static void Reflect(engine::TypeBuilder<TyreRotation>& t);

    void Update() override;
};

}  // namespace game
