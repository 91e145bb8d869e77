// SDL keys to the input model's key codes.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/key_code.h"

namespace frontend {

// nullopt for keys the game has no name for. The phone's back key is Escape, as the game's
// "back" handling expects.
std::optional<engine::KeyCode> KeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace frontend
