// Device events into the game: keys into the input model, mouse and touch into the UI's
// pointer path (window coordinates scaled to the UI's screen pixels), typed text into the
// focused input field. Nothing else of the game is touched.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace frontend {

class InputBridge {
  public:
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

    glm::vec2 motion_{0, 0};
    float wheel_ = 0;
    bool pointerHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace frontend
