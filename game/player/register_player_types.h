// Registers the player-controls types with the reflection registry. Idempotent.
#pragma once

namespace game {

void RegisterPlayerTypes();

}  // namespace game
