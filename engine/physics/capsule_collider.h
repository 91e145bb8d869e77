#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule of total `height` (caps included) along the object's X, Y or Z axis.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z; anything else is read as Y

    Shape WorldShape() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

  protected:
    void Awake() override;
};

}  // namespace engine
