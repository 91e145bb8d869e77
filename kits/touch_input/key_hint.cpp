#include "kits/touch_input/key_hint.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/assets.h"
#include "kits/controller/input_bindings.h"
#include "kits/touch_input/key_names.h"

namespace kits {

void KeyHint::Reflect(engine::TypeBuilder<KeyHint>& t) {
    t.Field("buttonName", &KeyHint::buttonName);
    t.Field("defaultKey", &KeyHint::defaultKey);
    t.Field("hint", &KeyHint::hint);
    t.Field("label", &KeyHint::label);
}

namespace {

// The bindings the player's input reads, so a hint names the key the game really listens to.
constexpr const char* kBindingsPath = "data/input_bindings.json";

// The first key bound to `button`; null when there is no bindings file (quietly: the hints
// fall back to their default keys), when it is damaged (logged once by the asset cache) or
// when it binds no key to the button.
const std::string* BoundKey(engine::World& world, const std::string& button) {
    std::string missing;
    engine::Assets& assets = world.GetAssets();
    if (!assets.CheckExists(kBindingsPath, &missing)) return nullptr;
    std::shared_ptr<const InputBindings> bindings = assets.Load<InputBindings>(kBindingsPath);
    if (!bindings) return nullptr;
    for (const ButtonBinding& binding : bindings->buttons) {
        if (binding.action == button && !binding.keys.empty()) return &binding.keys.front();
    }
    return nullptr;
}

}  // namespace

void KeyHint::Start() {
    const std::string* bound = BoundKey(GetWorld(), buttonName);
    shown_ = KeyHintName(bound ? *bound : defaultKey);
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
    const bool want = WantsHint() && !shown_.empty();
    if (chip && chip->ActiveSelf() != want) chip->SetActive(want);
}

}  // namespace kits
