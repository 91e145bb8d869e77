#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere; under non-uniform scale it grows with the largest axis scale and stays round.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    Shape WorldShape() const override;

    static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace engine
