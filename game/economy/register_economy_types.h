// Registers the economy and services types with the reflection registry. Idempotent.
#pragma once

namespace game {

void RegisterEconomyTypes();

}  // namespace game
