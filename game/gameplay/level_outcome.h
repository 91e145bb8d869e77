// How a trigger ends a story level: it marks the outcome in the shared flags and has the HUD
// open the end screen after a delay of game time.
#pragma once

#include "engine/core/component.h"

namespace game {

// Sets isLevelMode, sets isPlayerWin to `won`, and calls HudMenuManager.GameOver(delay). A
// scene without a HUD keeps the flags and logs an error naming `owner`.
void EndStoryLevel(const engine::Component& owner, bool won, float delay);

}  // namespace game
