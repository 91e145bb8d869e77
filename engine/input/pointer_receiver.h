// Where InputSystem hands the pointer path, typed text and the screen size: the UI. The runtime
// connects the two, so the input module knows nothing of widgets.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    // Each answers whether something took the event.
    virtual bool PointerDown(glm::vec2 at) = 0;
    virtual bool PointerUp(glm::vec2 at) = 0;
    virtual void PointerDrag(glm::vec2 at) = 0;
    virtual bool Click(glm::vec2 at) = 0;
    virtual bool Scroll(glm::vec2 at, glm::vec2 delta) = 0;
    // To the input field that has focus, when one has.
    virtual void Text(std::string_view text) = 0;
    virtual void Backspace() = 0;
    virtual void Submit() = 0;
    virtual void ScreenSize(glm::vec2 size) = 0;
};

}  // namespace engine
