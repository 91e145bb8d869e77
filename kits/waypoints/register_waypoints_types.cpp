/*
 * Enters the kit's types in the reflection registry: the animation set as a plain struct, since
 * WaypointMover holds it in fields, the path and mover as components.
 */
#include "kits/waypoints/register_waypoints_types.h"

#include "engine/reflection/registry.h"
#include "kits/waypoints/waypoint_animation_set.h"
#include "kits/waypoints/waypoint_mover.h"
#include "kits/waypoints/waypoint_path.h"

namespace kits {

void RegisterWaypointsTypes() {
    engine::RegisterStruct<WaypointAnimationSet>("WaypointAnimationSet");
    engine::RegisterComponent<WaypointPath>("WaypointPath");
    engine::RegisterComponent<WaypointMover>("WaypointMover");
}

}  // namespace kits
