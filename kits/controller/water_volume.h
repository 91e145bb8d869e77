// Marks a trigger collider as a body of water. A character whose feet are deeper under its top
// than it can wade swims; the surface is the top of the trigger's volume, so a level author
// shapes a pond by sizing one box.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class WaterVolume : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<WaterVolume>& t);

    // World height of the water's surface: the top of the first trigger collider on the object,
    // or the object's own height when it has none.
    float SurfaceHeight() const;
};

}  // namespace kits
