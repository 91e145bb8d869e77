// Registers the core state and boot types with the reflection registry. Idempotent.
#pragma once

namespace game {

void RegisterCoreTypes();

}  // namespace game
