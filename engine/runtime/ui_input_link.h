// Hands what InputSystem receives for the UI (pointer path, typed text, screen size) to the
// world's UiSystem, so the input module stays free of widgets and every UI event still passes
// through InputSystem's one door.
#pragma once

#include "engine/core/system.h"
#include "engine/input/pointer_receiver.h"

namespace engine {

class InputSystem;
class UiSystem;

class UiInputLink : public System, public PointerReceiver {
  public:
    // Both systems belong to the same world and go with it, so the link is never undone.
    UiInputLink(InputSystem& input, UiSystem& ui);

    bool PointerDown(glm::vec2 at) override;
    bool PointerUp(glm::vec2 at) override;
    void PointerDrag(glm::vec2 at) override;
    bool Click(glm::vec2 at) override;
    bool Scroll(glm::vec2 at, glm::vec2 delta) override;
    void Text(std::string_view text) override;
    void Backspace() override;
    void Submit() override;
    void ScreenSize(glm::vec2 size) override;

  private:
    UiSystem& ui_;
};

}  // namespace engine
