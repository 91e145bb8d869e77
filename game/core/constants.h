// Outcome and mode of the level being played. Gameplay sets them, the end-of-level screen reads
// and clears them; they live for the process and are never persisted.
#pragma once

namespace game {

struct Constants {
    static inline bool isGameOver = false;
    static inline bool isPlayerWin = false;
    static inline bool isLevelMode = false;
    static inline bool isPvPMode = false;
    static inline bool isDefendBaseMode = false;
    static inline bool isZombieMode = false;
    static inline bool isGameStarted = false;
    static inline bool isTimeOver = false;

    // Sets all eight flags to false (the end-of-level screen does this after reading them).
    static void ClearAll();
};

}  // namespace game
