// --replay FILE: a recorded run played back, headless as fast as it goes or in the window at
// the recorded pace, stopping at the first sign that the world differs from the recording.
#pragma once

#include "apps/dunmarrow/options.h"

namespace dunmarrow {

inline constexpr int kReplayFinished = 0;
inline constexpr int kReplayCannotStart = 1;  // the recording's scene cannot be loaded
inline constexpr int kReplayBadFile = 2;      // not a recording, another version, damaged, cut
inline constexpr int kReplayDiverged = 3;

// The recorded seed unless --seed is given (then the replay tells of the difference, and will
// most likely diverge); the recorded scene and preferences, in memory, with a scratch data
// folder, so a replay never changes the player's saved game.
int RunReplay(const Options& options);

}  // namespace dunmarrow
