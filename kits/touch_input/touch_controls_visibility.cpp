/*
 * Works out each frame whether the last used device calls for touch controls, and switches the
 * listed objects only when the answer changes.
 */
#include "kits/touch_input/touch_controls_visibility.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace kits {

void TouchControlsVisibility::Reflect(engine::TypeBuilder<TouchControlsVisibility>& t) {
    t.Field("touchOnlyObjects", &TouchControlsVisibility::touchOnlyObjects);
    t.Field("visibleBeforeAnyInput", &TouchControlsVisibility::visibleBeforeAnyInput);
}

bool TouchControlsVisibility::WantsTouchControls() const {
    const auto& input = engine::InputSystem::Of(GetWorld());
    switch (input.LastDeviceUsed()) {
        case engine::InputDevice::Touch:
            return true;
        case engine::InputDevice::None:
            return visibleBeforeAnyInput || input.TouchScreenPresent();
        default:
            return false;
    }
}

void TouchControlsVisibility::Update() {
    const bool want = WantsTouchControls();
    // shown_ starts false, so without applied_ a first answer of false would look like no change,
    // and objects that start active would stay on screen.
    if (want != shown_ || !applied_) Apply(want);
}

void TouchControlsVisibility::Apply(bool show) {
    shown_ = show;
    applied_ = true;
    for (const auto& object : touchOnlyObjects) {
        // References that lead to no object are skipped.
        if (engine::Object* o = object.Get()) o->SetActive(show);
    }
}

}  // namespace kits
