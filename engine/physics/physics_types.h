#pragma once

namespace engine {

// Registers the collider and character controller component types. Idempotent.
void RegisterPhysicsTypes();

}  // namespace engine
