// Registers the horse kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterHorseTypes();

}  // namespace kits
