// How a character's body is moving: the mode picks the control set a player needs (on foot,
// swimming, climbing) and which rules carry the body. Riding belongs to the horse kit, which
// switches the character's movement off while mounted.
#pragma once

namespace kits {

enum class MovementMode { OnFoot = 0, Swim = 1, Climb = 2, Dead = 3 };

}  // namespace kits
