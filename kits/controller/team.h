// Which side a fighter is on. The player and companions stand together against the enemies; a
// swing or an arrow never hurts its own side, and AI and lock-on look only for the other side.
#pragma once

namespace kits {

enum class Team { Player = 0, Enemy = 1 };

inline bool AreFoes(Team a, Team b) {
    return a != b;
}

}  // namespace kits
