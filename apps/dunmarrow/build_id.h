// Names this build in recordings: the build id for people, the game-logic id (a digest of the
// code and data that decide a run) for telling whether a recording was made by the same game.
#pragma once

#include <string_view>

namespace dunmarrow {

std::string_view BuildId();
std::string_view GameLogicId();

}  // namespace dunmarrow
