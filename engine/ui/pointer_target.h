#pragma once
// A component that takes pointer presses: the UI system sends a press to the nearest enabled
// one at or above the graphic that was hit. Buttons, toggles, sliders, drop-downs, input fields
// and scroll areas are pointer targets.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

struct PointerEvent {
    glm::vec2 position{0.0f, 0.0f};  // screen pixels, origin top-left, y down
    glm::vec2 delta{0.0f, 0.0f};     // since the previous pointer event (drags)
    int pointerId = 0;               // 0 the mouse, 1 and up touch fingers (UiSystem)
};

class PointerTarget : public Component {
  public:
    // A target that is not interactable still catches the press (nothing below gets it) but
    // does nothing with it.
    virtual bool IsInteractable() const;

    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    // A press and release on the same target.
    virtual void OnPointerClick(const PointerEvent& event) {}
    // Targets that follow a dragging pointer (sliders, scroll areas). A drag that starts on any
    // other target goes to the nearest dragging target above it and cancels the click.
    virtual bool WantsDrag() const { return false; }
    virtual void OnDrag(const PointerEvent& event) {}

  protected:
    PointerTarget() = default;
};

}  // namespace engine
