/*
 * Each frame, turns the state of the keys and pad buttons bound to a name into presses on the
 * Selectable of the same object. The bindings are resolved once, on the first update, and kept.
 * The held state is carried between frames so that a TouchButton hears only changes, while a
 * Button gets a click per press.
 */
#include "kits/touch_input/button_shortcut.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "kits/touch_input/bound_controls.h"
#include "kits/touch_input/touch_button.h"

namespace kits {

void ButtonShortcut::Reflect(engine::TypeBuilder<ButtonShortcut>& t) {
    t.Field("buttonName", &ButtonShortcut::buttonName);
}

void ButtonShortcut::Resolve() {
    // Set before the lookup, so a name without a binding warns once instead of every frame. A
    // buttonName changed afterwards is not looked up again.
    resolved_ = true;
    const std::optional<ButtonBinding> binding = FindButtonBinding(GetWorld(), buttonName);
    if (!binding) {
        engine::LogWarning("{}: the input bindings bind nothing to \"{}\"", Describe(), buttonName);
        return;
    }
    for (const std::string& key : binding->keys) {
        if (auto code = engine::KeyCodeFromName(key)) keys_.push_back(*code);
    }
    // The button's own virtual name is what a TouchButton feeds; reading it back would loop.
    for (const std::string& pad : binding->buttons) {
        if (pad != buttonName) padButtons_.push_back(pad);
    }
}

void ButtonShortcut::OnDisable() {
    // held_ is true only while this component holds the TouchButton, so a disable never lets go
    // for a finger.
    if (!held_) return;
    held_ = false;
    if (auto* touch = GetComponent<TouchButton>()) touch->SetHeldByKey(false);
}

void ButtonShortcut::Update() {
    if (!resolved_) Resolve();
    const engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
    bool down = false;
    bool held = false;
    for (engine::KeyCode key : keys_) {
        down = down || input.GetKeyDown(key);
        held = held || input.GetKey(key);
    }
    for (const std::string& pad : padButtons_) {
        down = down || input.GetButtonDown(pad);
        held = held || input.GetButton(pad);
    }

    auto* selectable = GetComponent<engine::Selectable>();
    const bool usable =
        selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable();
    if (auto* touch = dynamic_cast<TouchButton*>(selectable)) {
        // A key held into a lock lets go; it must be pressed again once the button is back.
        const bool hold = usable && held && (held_ || down);
        // Example: a key pressed while the button is locked gives held without held_; when the
        // button unlocks, down is already false, so hold stays false until a new press.
        if (hold != held_) touch->SetHeldByKey(hold);
        held_ = hold;
    } else if (auto* button = dynamic_cast<engine::Button*>(selectable)) {
        if (usable && down) button->onClick.Invoke();
    }
}

}  // namespace kits
