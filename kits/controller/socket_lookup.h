// Finds a named joint or socket of a figure (weapon_r, shield_l, hand_l). Sockets carry no
// animation, so the animator may not have bound them; the figure's tree is searched too.
#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace kits {

// The posed joint of that name below `figure` (breadth first, nearest wins), nullptr if none.
engine::Object* FindSocket(const engine::Object& figure, std::string_view name);

}  // namespace kits
