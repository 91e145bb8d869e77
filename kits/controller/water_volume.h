// Marks a trigger collider as a body of water. A character whose feet are deeper under its top
// than it can wade swims; the surface is the top of the trigger's volume, so a level author
// shapes a pond by sizing one box.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider;
}

namespace kits {

class WaterVolume : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<WaterVolume>& t);

    // The enabled trigger collider that holds the water, if any.
    const engine::Collider* Volume() const;
    // World height of the water's surface: the top of that trigger, or the object's own height
    // when it has none.
    float SurfaceHeight() const;
};

}  // namespace kits
