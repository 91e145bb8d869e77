// An on-screen action button (jump, attack, block ...): held by a finger, it holds the virtual
// button of its name, so the game reads it with GetButton / GetButtonDown like any other input.
// It tints while held by a finger (Selectable's pressed colour) and lets go when its finger lifts
// or the button is hidden.
#pragma once

#include <memory>
#include <string>

#include "engine/input/virtual_controls.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/selectable.h"

namespace kits {

class TouchButton : public engine::Selectable {
  public:
    // One of the shared input names: "Jump", "Attack", "Block" ...
    std::string buttonName = "Jump";

    static void Reflect(engine::TypeBuilder<TouchButton>& t);

    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    // Held by a finger, the mouse or a shortcut key.
    bool IsHeld() const { return pointer_ >= 0 || keyHeld_; }
    // A shortcut key (ButtonShortcut) holding the button or letting go; the virtual button stays
    // down while a finger or the key holds it.
    void SetHeldByKey(bool held);

  private:
    void Press();
    void Release();

    std::shared_ptr<engine::VirtualButton> button_;
    int pointer_ = -1;
    bool keyHeld_ = false;
};

}  // namespace kits
