// Registers the minimap kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterMinimapTypes();

}  // namespace kits
