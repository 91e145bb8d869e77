/*
 * Ties the kit's component classes to the name strings under which the reflection registry knows
 * them, one call per class.
 */
#include "kits/touch_input/register_touch_input_types.h"

#include "engine/reflection/registry.h"
#include "engine/ui/selectable.h"
#include "kits/touch_input/button_shortcut.h"
#include "kits/touch_input/key_hint.h"
#include "kits/touch_input/touch_button.h"
#include "kits/touch_input/touch_controls_visibility.h"
#include "kits/touch_input/touch_joystick.h"
#include "kits/touch_input/touch_look_area.h"

namespace kits {

void RegisterTouchInputTypes() {
    engine::RegisterComponent<TouchJoystick>("TouchJoystick");
    // This entry also names the base class, engine::Selectable. The joystick and look area, which
    // derive from PointerTarget, are registered without theirs.
    engine::RegisterComponent<TouchButton, engine::Selectable>("TouchButton");
    engine::RegisterComponent<TouchLookArea>("TouchLookArea");
    engine::RegisterComponent<TouchControlsVisibility>("TouchControlsVisibility");
    engine::RegisterComponent<KeyHint>("KeyHint");
    engine::RegisterComponent<ButtonShortcut>("ButtonShortcut");
}

}  // namespace kits
