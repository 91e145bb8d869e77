#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A box of `size` (full edge lengths, object space) turning and scaling with its object.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};

    Shape WorldShape() const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
