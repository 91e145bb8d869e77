/*
 * Every later change of the flag passes through SetIsOnWithoutNotify, so the check mark follows
 * it; SetIsOn adds the equality test and the event.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    // Reflected writes use the silent setter, so they refresh the graphic without raising
    // onValueChanged.
    t.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Image* check = graphic.Get()) check->SetEnabled(isOn_);
}

}  // namespace engine
