// Heavy blows, falls and explosions ask every follow camera near them for a shake; the camera
// decides how much reaches it by distance. A world-wide event keeps the fighters free of any
// knowledge of which camera is watching.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/events.h"

namespace kits {

// Origin of the jolt in world space, and its strength (1 is a heavy hit next to the camera).
inline engine::StaticEvent<glm::vec3, float>& CameraShakeEvent() {
    static engine::StaticEvent<glm::vec3, float> event("CameraShakeEvent");
    return event;
}

}  // namespace kits
