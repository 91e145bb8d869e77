#pragma once
// An on/off switch. A click flips it; every change (by click or SetIsOn) raises onValueChanged
// once with the new state, and setting the state it already has raises nothing.

#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/value_event.h"

namespace engine {

class Toggle : public Selectable {
  public:
    // The check mark: enabled exactly while the toggle is on.
    Ref<Image> graphic;
    ValueEvent<bool> onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For code that mirrors stored settings into the widget without acting on them again.
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

  private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace engine
