/*
 * Passes input on to the UI: pointer calls go to UiSystem with the position split into x and y,
 * and typed text goes to the focused field.
 */
#include "engine/runtime/ui_input_link.h"

#include "engine/input/input_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"

namespace engine {

UiInputLink::UiInputLink(InputSystem& input, UiSystem& ui) : ui_(ui) {
    // Input keeps calling this object, so the link must live as long as input delivers events.
    input.SetPointerReceiver(this);
}

bool UiInputLink::PointerDown(glm::vec2 at) {
    return ui_.PointerDown(at.x, at.y);
}

bool UiInputLink::PointerUp(glm::vec2 at) {
    return ui_.PointerUp(at.x, at.y);
}

void UiInputLink::PointerDrag(glm::vec2 at) {
    ui_.Drag(at.x, at.y);
}

bool UiInputLink::Click(glm::vec2 at) {
    return ui_.Click(at.x, at.y);
}

bool UiInputLink::Scroll(glm::vec2 at, glm::vec2 delta) {
    return ui_.Scroll(at.x, at.y, delta);
}

void UiInputLink::Text(std::string_view text) {
    // Without a focused field the text is dropped, as are Backspace and Submit.
    if (InputField* field = ui_.FocusedInput()) field->AppendText(text);
}

void UiInputLink::Backspace() {
    if (InputField* field = ui_.FocusedInput()) field->Backspace();
}

void UiInputLink::Submit() {
    if (InputField* field = ui_.FocusedInput()) field->Submit();
}

void UiInputLink::ScreenSize(glm::vec2 size) {
    ui_.SetScreenSize(size.x, size.y);
}

}  // namespace engine
