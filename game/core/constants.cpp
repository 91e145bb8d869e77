/*
 * Puts each flag back to its starting value, so nothing carries over between levels.
 */
#include "game/core/constants.h"

namespace game {

void Constants::ClearAll() {
    isGameOver = false;
    isPlayerWin = false;
    isLevelMode = false;
    isPvPMode = false;
    isDefendBaseMode = false;
    isZombieMode = false;
    isGameStarted = false;
    isTimeOver = false;
}

}  // namespace game
