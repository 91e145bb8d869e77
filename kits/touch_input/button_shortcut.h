// Lets the keys and game-controller buttons bound to an input name (data/input_bindings.json)
// press this on-screen button, so that a keyboard or a pad reaches an action only while its
// button is shown and interactable: a level that hides its jump button takes Space away with it.
// A TouchButton on the object is held while the key is; a Button is clicked when the key goes
// down. Pair it with a PlayerInput whose onScreenActions name the same input, so the body hears
// the action only through the button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key_code.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class ButtonShortcut : public engine::Component {
  public:
    // The input name whose keys and pad buttons press this button ("Jump", "Weapon3").
    std::string buttonName;

    static void Reflect(engine::TypeBuilder<ButtonShortcut>& t);

    void OnDisable() override;
    void Update() override;

  private:
    void Resolve();

    bool resolved_ = false;
    bool held_ = false;
    std::vector<engine::KeyCode> keys_;
    std::vector<std::string> padButtons_;
};

}  // namespace kits
