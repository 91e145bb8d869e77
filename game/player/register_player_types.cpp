#include "game/player/register_player_types.h"

#include "engine/reflection/registry.h"
#include "game/player/gameplay_instruction.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_marker_types.h"

namespace game {

void RegisterPlayerTypes() {
    engine::RegisterComponent<PlayerUIManager>("PlayerUIManager");
    engine::RegisterComponent<GameplayInstruction>("GameplayInstruction");
    RegisterMarkerTypes();
}

}  // namespace game
