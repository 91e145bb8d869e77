#pragma once
// A choice among text options. A click opens the option list (drawn on top of every canvas by
// the UI system); a press on an option chooses it and closes the list, a press anywhere else
// only closes it. The value is an index that always reads clamped to the options.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/value_event.h"

namespace engine {

class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    ValueEvent<int> onValueChanged;

    static void Reflect(TypeBuilder<Dropdown>& t);

    int GetValue() const;
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // After code changed `options`: re-clamps the value and redraws the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Picks an option from the open list.
    void ChooseOption(int index);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& event) override;

  private:
    int Clamp(int value) const;
    // Scene data may give the value before the options, so loading stores it as written; the
    // caption follows at once, so a write to a live drop-down shows without an event.
    void LoadValue(int value);
    void ShowCaption();

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
