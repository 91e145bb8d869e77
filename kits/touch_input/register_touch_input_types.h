// Registers the touch-input kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterTouchInputTypes();

}  // namespace kits
