#include "engine/input/input_system.h"

#include <algorithm>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
    auto* input = world.GetSystem<InputSystem>();
    if (!input) throw SetupError("this world has no InputSystem");
    return *input;
}

void InputSystem::BeginFrame(World&) {
    for (ButtonLatch& key : keys_) key.Latch();
    virtualControls_.Latch();
}

void InputSystem::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it != axes_.end()) {
        it->second = value;
    } else {
        axes_.emplace(std::string(name), value);
    }
}

float InputSystem::KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                           KeyCode negativeAlt) const {
    const bool plus = GetKey(positive) || GetKey(positiveAlt);
    const bool minus = GetKey(negative) || GetKey(negativeAlt);
    return float(plus) - float(minus);
}

float InputSystem::GetAxis(std::string_view name) const {
    float value = 0;
    if (auto it = axes_.find(name); it != axes_.end()) value += it->second;
    if (const VirtualAxis* axis = virtualControls_.FindAxis(name)) value += axis->GetValue();
    if (name == "Horizontal") {
        value += KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        return std::clamp(value, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        value += KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
        return std::clamp(value, -1.0f, 1.0f);
    }
    return value;
}

bool InputSystem::GetButton(std::string_view name) const {
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButton();
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButtonDown();
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const VirtualButton* button = virtualControls_.FindButton(name);
    return button && button->GetButtonUp();
}

KeyCode InputSystem::KeyByName(std::string_view name) {
    if (auto key = KeyCodeFromName(name)) return *key;
    throw SetupError("no key named \"" + std::string(name) + "\"");
}

KeyCode InputSystem::MouseKey(int button) {
    constexpr int kMouseButtons = 3;
    if (button < 0 || button >= kMouseButtons) {
        throw SetupError("no mouse button " + std::to_string(button));
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
