/*
 * Settles the hint's text once at start, from the bindings or the default key, then decides each
 * frame from the last used device whether the chip is shown.
 */
#include "kits/touch_input/key_hint.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "kits/touch_input/bound_controls.h"
#include "kits/touch_input/key_names.h"

namespace kits {

void KeyHint::Reflect(engine::TypeBuilder<KeyHint>& t) {
    t.Field("buttonName", &KeyHint::buttonName);
    t.Field("defaultKey", &KeyHint::defaultKey);
    t.Field("hint", &KeyHint::hint);
    t.Field("label", &KeyHint::label);
}

void KeyHint::Start() {
    const std::optional<ButtonBinding> bound = FindButtonBinding(GetWorld(), buttonName);
    // A binding without keys, such as one with pad buttons only, also falls back to defaultKey,
    // and front() is never called on an empty list.
    shown_ = KeyHintName(bound && !bound->keys.empty() ? bound->keys.front() : defaultKey);
    if (engine::Text* text = label.Get()) text->text = shown_;
    Update();
}

bool KeyHint::WantsHint() const {
    const auto& input = engine::InputSystem::Of(GetWorld());
    switch (input.LastDeviceUsed()) {
        case engine::InputDevice::KeyboardMouse:
            return true;
        case engine::InputDevice::None:
            return !input.TouchScreenPresent();
        default:
            return false;
    }
}

void KeyHint::Update() {
    engine::Object* chip = hint.Get();
    // With no text to show, the chip stays hidden whatever the device, rather than appearing
    // blank.
    const bool want = WantsHint() && !shown_.empty();
    if (chip && chip->ActiveSelf() != want) chip->SetActive(want);
}

}  // namespace kits
