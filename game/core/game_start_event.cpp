/*
 * Creates the event on the first call and returns that same object afterwards.
 */
#include "game/core/game_start_event.h"

namespace game {

engine::StaticEvent<>& GameStartEvent() {
    static engine::StaticEvent<> event("HudMenuManager.onGameStart");
    return event;
}

}  // namespace game
