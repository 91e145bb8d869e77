/*
 * Serves a route from the explicit list or else from the object's children; Count and Waypoint
 * must choose alike, or an index could run past the other source.
 */
#include "kits/waypoints/waypoint_path.h"

#include "engine/core/object.h"

namespace kits {

void WaypointPath::Reflect(engine::TypeBuilder<WaypointPath>& t) {
    t.Field("waypoints", &WaypointPath::waypoints);
}

// A listed entry whose object is gone still counts, so later indexes stay put.
int WaypointPath::Count() const {
    if (!waypoints.empty()) return static_cast<int>(waypoints.size());
    return GetGameObject().GetChildCount();
}

engine::Object* WaypointPath::Waypoint(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    if (!waypoints.empty()) return waypoints[static_cast<size_t>(index)].Get();
    return GetGameObject().Children()[static_cast<size_t>(index)];
}

}  // namespace kits
