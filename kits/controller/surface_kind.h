// What a ground collider is made of, so footsteps sound right on it. Ground without one (the
// terrain, most props) counts as grass.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider;
}

namespace kits {

enum class Surface { Grass = 0, Stone = 1, Wood = 2, Water = 3 };

class SurfaceKind : public engine::Component {
  public:
    Surface surface = Surface::Stone;

    static void Reflect(engine::TypeBuilder<SurfaceKind>& t) {
        t.Field("surface", &SurfaceKind::surface);
    }
};

// The surface of a struck ground collider: its own SurfaceKind or its parents', else grass.
Surface SurfaceOf(const engine::Collider* ground);
// "grass", "stone", ... as the footstep clips are named.
std::string_view SurfaceName(Surface surface);

}  // namespace kits
