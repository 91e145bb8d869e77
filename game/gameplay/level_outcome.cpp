/*
 * Records a story level's result in the shared Constants flags before asking the HUD for the end
 * screen, so the outcome is already set when GameOver runs.
 */
#include "game/gameplay/level_outcome.h"

#include "engine/core/log.h"
#include "game/core/constants.h"
#include "game/gameplay/hud_menu_manager.h"

namespace game {

void EndStoryLevel(const engine::Component& owner, bool won, float delay) {
    Constants::isLevelMode = true;
    Constants::isPlayerWin = won;
    if (HudMenuManager* hud = HudMenuManager::instance.Get()) {
        hud->GameOver(delay);
    } else {
        engine::LogError("{}: no HudMenuManager in the scene to open the end screen",
                         owner.Describe());
    }
}

}  // namespace game
