// Registers the story enemies' parts (companion places, the captain's mark, death reports) and
// the arena's spectator camera with the engine's registry.
#pragma once

namespace game {

void RegisterBattleTypes();

}  // namespace game
