/*
 * Checks that the global game flags start false and that ClearAll resets them.
 */
#include "game/core/constants.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A new flag needs an entry here to be covered.
bool* const kFlags[] = {&Constants::isGameOver,       &Constants::isPlayerWin,
                        &Constants::isLevelMode,      &Constants::isPvPMode,
                        &Constants::isDefendBaseMode, &Constants::isZombieMode,
                        &Constants::isGameStarted,    &Constants::isTimeOver};

TEST(ConstantsTest, FlagsStartFalseAndClearAllResetsEveryOne) {
    for (bool* flag : kFlags) EXPECT_FALSE(*flag);
    // Set first, so a flag that ClearAll skips stays true and fails.
    for (bool* flag : kFlags) *flag = true;
    Constants::ClearAll();
    for (bool* flag : kFlags) EXPECT_FALSE(*flag);
}

}  // namespace
}  // namespace game
