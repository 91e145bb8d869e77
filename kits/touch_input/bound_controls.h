// What the input bindings data asset (data/input_bindings.json, the file the player's input
// reads) binds to one input name, for the on-screen buttons that show or answer its keys.
#pragma once

#include <optional>
#include <string_view>

#include "kits/controller/input_bindings.h"

namespace engine {
class World;
}

namespace kits {

// A copy of the binding of `action`; none when there is no bindings file (quietly: the buttons then
// fall back to their own defaults), when it is damaged (logged once by the asset cache) or when it
// does not name the action.
std::optional<ButtonBinding> FindButtonBinding(engine::World& world, std::string_view action);

}  // namespace kits
