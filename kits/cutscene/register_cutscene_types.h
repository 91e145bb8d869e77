// Registers the cut scene kit's components and data with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterCutsceneTypes();

}  // namespace kits
