/*
 * Keeps a stored index in step with the option list and the caption label. Writes by SetValue and
 * ChooseOption end in SetValueWithoutNotify, which clamps and redraws before any event goes out.
 * Loading skips the clamp on storage, and OnEnable applies it later.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Field("options", &Dropdown::options);
    t.Property("value", &Dropdown::GetValue, &Dropdown::LoadValue);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Method("SetValue", &Dropdown::SetValue);
}

int Dropdown::Clamp(int value) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp doesn't
    // allow.
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::GetValue() const {
    return Clamp(value_);
}

void Dropdown::SetValue(int value) {
    // Both reads are clamped: with three options a stored 7 reads as 2, so SetValue(2) raises
    // nothing.
    int before = GetValue();
    SetValueWithoutNotify(value);
    if (GetValue() != before) onValueChanged.Invoke(GetValue());
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::LoadValue(int value) {
    value_ = value;
    ShowCaption();
}

void Dropdown::RefreshShownValue() {
    value_ = Clamp(value_);
    ShowCaption();
}

void Dropdown::ShowCaption() {
    if (Text* caption = captionText.Get()) {
        caption->text = options.empty() ? std::string() : options[static_cast<size_t>(GetValue())];
    }
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::ChooseOption(int index) {
    // Closes first, so onValueChanged listeners already find the list collapsed.
    Hide();
    SetValue(index);
}

void Dropdown::OnEnable() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace engine
