// Registers the mission-gameplay types with the reflection registry. Idempotent; needs the core,
// menu, controller and minimap types registered first.
#pragma once

namespace game {

void RegisterGameplayTypes();

}  // namespace game
