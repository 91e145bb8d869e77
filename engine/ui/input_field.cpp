/*
 * Holds the entered text and turns typing into whole-text writes. AppendText and Backspace build a
 * new string and pass it to SetText, which limits it, updates the labels and then raises the
 * event. Focus isn't stored here: UiSystem holds the focused field, and this class only asks for
 * it or changes it.
 */
#include "engine/ui/input_field.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8_text.h"

namespace engine {

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Property("text", &InputField::GetText, &InputField::LoadText);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("SetText", &InputField::SetText);
}

std::string InputField::Limited(std::string text) const {
    if (characterLimit > 0) {
        // The limit counts characters but resize takes bytes: with limit 2, "éab" keeps three
        // bytes, as é takes two.
        text.resize(utf8::FirstCodePoints(text, static_cast<size_t>(characterLimit)).size());
    }
    return text;
}

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compares after limiting, so typing into a full field raises no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text));
    UpdateVisuals();
}

void InputField::LoadText(std::string text) {
    text_ = std::move(text);
    // While not enabled the text stays uncut, since characterLimit may still be unread; OnEnable
    // then applies it.
    if (IsActiveAndEnabled()) SetTextWithoutNotify(text_);
}

bool InputField::IsFocused() const {
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    return ui && ui->FocusedInput() == this;
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->SetFocus(this);
}

void InputField::Submit() {
    onEndEdit.Invoke(text_);
    UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    // Checked after the event, so focus that a listener moved to another field stays there.
    if (ui && ui->FocusedInput() == this) ui->SetFocus(nullptr);
}

void InputField::AppendText(std::string_view typed) {
    if (!IsInteractable()) return;
    std::string kept;
    for (char c : typed) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and get dropped as
        // control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
    }
    if (!kept.empty()) SetText(text_ + kept);
}

void InputField::Backspace() {
    if (!IsInteractable()) return;
    std::string shorter = text_;
    if (utf8::PopBack(shorter)) SetText(std::move(shorter));
}

void InputField::OnEnable() {
    SetTextWithoutNotify(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::UpdateVisuals() {
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (Text* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
