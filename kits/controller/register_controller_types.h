// Registers the character kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterControllerTypes();

}  // namespace kits
