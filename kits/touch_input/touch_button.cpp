#include "kits/touch_input/touch_button.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace kits {

void TouchButton::Reflect(engine::TypeBuilder<TouchButton>& t) {
    t.Field("buttonName", &TouchButton::buttonName);
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::OnPointerDown(const engine::PointerEvent& event) {
    if (IsHeld()) return;
    // Looked up at the press, so a name changed by code after the button woke still counts.
    if (!button_ || button_->GetName() != buttonName) {
        button_ = engine::InputSystem::Of(GetWorld())
                      .GetVirtualControls()
                      .RegisterVirtualButton(buttonName);
    }
    pointer_ = event.pointerId;
    engine::InputSystem::Of(GetWorld())
        .NoteDeviceUsed(event.pointerId == engine::UiSystem::kMousePointer
                            ? engine::InputDevice::KeyboardMouse
                            : engine::InputDevice::Touch);
    button_->Pressed();
}

void TouchButton::OnPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId == pointer_) Release();
}

void TouchButton::Release() {
    if (!IsHeld()) return;
    pointer_ = -1;
    if (button_) button_->Released();
}

}  // namespace kits
