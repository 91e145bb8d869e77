// Registers the character body's components (movement, player input, follow camera and the
// markers level authors put on scenery) with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterBodyTypes();

}  // namespace kits
