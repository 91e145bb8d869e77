// The static game-start event: raised once per level by HudMenuManager.OnClick_StartGame (as its
// onGameStart); the wave manager, the ambient sound repeater, the player controls, the tutorial
// and the map markers subscribe to it while they are enabled.
#pragma once

#include "engine/core/events.h"

namespace game {

engine::StaticEvent<>& GameStartEvent();

}  // namespace game
