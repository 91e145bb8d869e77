// Registers the fighting parts of the character (weapons, items, melee, bow, lock-on) with the
// reflection registry. Idempotent; called from RegisterControllerTypes.
#pragma once

namespace kits {

void RegisterCombatTypes();

}  // namespace kits
