// Registers the tween kit's components with the reflection registry. Idempotent.
#pragma once

namespace kits {

void RegisterTweenTypes();

}  // namespace kits
