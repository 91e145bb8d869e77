// Device events into the game: keys into the input model, mouse and touch into the UI's
// pointer path (window coordinates scaled to the UI's screen pixels; every finger is a pointer
// of its own, so a thumb on the stick and another on a button both work), typed text into the
// focused input field, game controllers into the input model's axes and virtual buttons. Each
// event also tells the input model which kind of device the player is using. Nothing else of
// the game is touched.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/gamepad_devices.h"
#include "frontend/gamepad_feed.h"

namespace engine {
class World;
}

namespace frontend {

class InputBridge {
  public:
    // Opens the controllers plugged in and follows plugging from now on.
    void EnableGamepads(GamepadBindings bindings);

    // `toUi` scales window coordinates to the UI's screen pixels.
    void Handle(const SDL_Event& event, engine::World& world, glm::vec2 toUi);
    // Once per frame before the world steps: the mouse motion gathered since the last frame
    // becomes the "Mouse X" / "Mouse Y" axes (zero when it did not move), and text entry is
    // switched on while an input field has focus.
    void BeginFrame(engine::World& world);

  private:
    void PointerDown(engine::World& world, glm::vec2 p);
    void PointerUp(engine::World& world, glm::vec2 p);
    void PointerMove(engine::World& world, glm::vec2 p);
    void Finger(engine::World& world, const SDL_TouchFingerEvent& finger, Uint32 type);
    // The UI pointer id of a finger that is down, or -1.
    int PointerOf(SDL_FingerID finger) const;

    glm::vec2 motion_{0, 0};
    float wheel_ = 0;
    bool pointerHeld_ = false;
    // Fingers down and their UI pointer ids (1 and up); the first one down also drives the
    // mouse button and position, as menus expect of a tap.
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
    SDL_FingerID primaryFinger_ = 0;
    bool primaryDown_ = false;
    std::unique_ptr<GamepadDevices> gamepads_;
    GamepadFeed gamepadFeed_;
    int gamepadCount_ = 0;
    std::uint64_t lastPadTick_ = 0;
};

}  // namespace frontend
