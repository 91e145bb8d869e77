// Registers the menu shell's types with the reflection registry. Idempotent; needs the core and
// tween types registered first.
#pragma once

namespace game {

void RegisterMenuTypes();

}  // namespace game
