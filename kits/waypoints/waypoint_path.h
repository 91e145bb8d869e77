// An ordered route for waypoint movers: the objects named in `waypoints`, or, when that list is
// empty, the path object's own children in their order. Only the waypoints' positions count; a
// path draws nothing, so level authors may hang it anywhere and switch it on when it is chosen.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class WaypointPath : public engine::Component {
  public:
    // Explicit waypoints in walking order; empty means "my children, in order".
    std::vector<engine::Ref<engine::Object>> waypoints;

    static void Reflect(engine::TypeBuilder<WaypointPath>& t);

    int Count() const;
    // The waypoint object at `index` (0 .. Count()-1), or nullptr when it has been destroyed or
    // the index is outside the path.
    engine::Object* Waypoint(int index) const;
};

}  // namespace kits
