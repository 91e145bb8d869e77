#pragma once
// Single-line text entry. A click focuses it; the frontend then feeds typed text through
// AppendText / Backspace / Submit on the focused field (UiSystem::FocusedInput). characterLimit
// counts characters (code points), not bytes; 0 means no limit. Every change of the text raises
// onValueChanged; Submit, or a press elsewhere while focused, raises onEndEdit and drops focus.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/value_event.h"

namespace engine {

class InputField : public Selectable {
  public:
    // Shows the entered text.
    Ref<Text> textComponent;
    // Shown (enabled) only while the text is empty.
    Ref<Text> placeholder;
    int characterLimit = 0;
    ValueEvent<std::string> onValueChanged{"onValueChanged"};
    ValueEvent<std::string> onEndEdit{"onEndEdit"};

    static void Reflect(TypeBuilder<InputField>& t);

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const;
    void Focus();
    // Ends editing: onEndEdit with the text, then focus is dropped.
    void Submit();

    // Typed input; line breaks and other control characters are dropped, and whatever would
    // pass the character limit is cut off.
    void AppendText(std::string_view typed);
    // Removes the last character.
    void Backspace();

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

  private:
    std::string Limited(std::string text) const;
    // Scene data may give the text before the limit, which then applies when the field is
    // enabled; a write to a live field is limited and shown at once, without an event.
    void LoadText(std::string text);
    void UpdateVisuals();

    std::string text_;
};

}  // namespace engine
