/*
 * Merges two holders, a pointer and a shortcut key, into one virtual button. Each handler compares
 * IsHeld before and after its change, so the virtual button is pressed by the first holder and
 * released by the last.
 */
#include "kits/touch_input/touch_button.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace kits {

void TouchButton::Reflect(engine::TypeBuilder<TouchButton>& t) {
    t.Field("buttonName", &TouchButton::buttonName);
}

void TouchButton::OnDisable() {
    const bool wasHeld = IsHeld();
    pointer_ = -1;
    keyHeld_ = false;
    if (wasHeld) Release();
}

void TouchButton::OnPointerDown(const engine::PointerEvent& event) {
    // The first pointer keeps the button; a second finger is ignored until that one lifts.
    if (pointer_ >= 0) return;
    engine::InputSystem::Of(GetWorld())
        .NoteDeviceUsed(event.pointerId == engine::UiSystem::kMousePointer
                            ? engine::InputDevice::KeyboardMouse
                            : engine::InputDevice::Touch);
    const bool wasHeld = IsHeld();
    pointer_ = event.pointerId;
    if (!wasHeld) Press();
}

void TouchButton::OnPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId != pointer_) return;
    pointer_ = -1;
    if (!IsHeld()) Release();
}

void TouchButton::SetHeldByKey(bool held) {
    if (held == keyHeld_) return;
    const bool wasHeld = IsHeld();
    keyHeld_ = held;
    // Example: with a finger still down, letting go of the key leaves IsHeld true, so nothing is
    // released.
    if (IsHeld() != wasHeld) IsHeld() ? Press() : Release();
}

void TouchButton::Press() {
    // Looked up at the press, so a name changed by code after the button woke still counts.
    if (!button_ || button_->GetName() != buttonName) {
        button_ = engine::InputSystem::Of(GetWorld())
                      .GetVirtualControls()
                      .RegisterVirtualButton(buttonName);
    }
    button_->Pressed();
}

void TouchButton::Release() {
    // Uses the button stored at the press, so a buttonName changed during the hold still releases
    // the one that was pressed.
    if (button_) button_->Released();
}

}  // namespace kits
