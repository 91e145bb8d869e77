#include "game/player/register_player_types.h"

#include "engine/reflection/registry.h"
#include "game/player/player_ui_manager.h"

namespace game {

void RegisterPlayerTypes() {
    engine::RegisterComponent<PlayerUIManager>("PlayerUIManager");
}

}  // namespace game
