// The game controllers plugged in, through SDL's game-controller layer (its mapping database
// names every known pad's sticks and buttons alike). Pads may come and go while the game runs;
// all open ones are read together, so a second pad simply adds its presses.
#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/gamepad_bindings.h"

namespace frontend {

class GamepadDevices {
  public:
    // Starts SDL's controller layer and opens the pads already plugged in. Without the layer
    // (it failed to start) there are simply no pads.
    GamepadDevices();
    ~GamepadDevices();
    GamepadDevices(const GamepadDevices&) = delete;
    GamepadDevices& operator=(const GamepadDevices&) = delete;

    // Plug and unplug events; true when the event was one of them.
    bool Handle(const SDL_Event& event);
    // Opens the pad at SDL's joystick index unless it is open already.
    void Open(int deviceIndex);
    PadState Read() const;
    int Count() const { return static_cast<int>(pads_.size()); }

  private:
    bool started_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace frontend
