// Registers the waypoint kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterWaypointsTypes();

}  // namespace kits
