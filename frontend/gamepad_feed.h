// Turns one frame of game-controller state into the input model: the bound buttons and
// triggers hold their virtual buttons (a virtual button held by two pad controls lets go when
// the last of them does), the sticks give axis values after a round dead zone. Axis values are
// handed back rather than written, because an axis the mouse feeds too ("Mouse X") must take
// both. Any pad use marks the controller as the device in use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/virtual_controls.h"
#include "frontend/gamepad_bindings.h"

namespace engine {
class InputSystem;
}

namespace frontend {

class GamepadFeed {
  public:
    explicit GamepadFeed(GamepadBindings bindings = {});

    // Buttons go into `input` at once; the returned list holds one value per bound axis name
    // (valid until the next call).
    const std::vector<std::pair<std::string, float>>& Apply(const PadState& state, float seconds,
                                                            engine::InputSystem& input);
    // Every held virtual button lets go (the last controller was unplugged).
    void ReleaseAll();

    const GamepadBindings& Bindings() const { return bindings_; }

  private:
    struct Held {
        std::shared_ptr<engine::VirtualButton> button;
        int holders = 0;
    };
    void Hold(engine::InputSystem& input, const std::string& name, bool down);
    float StickValue(const PadState& state, PadAxis axis) const;

    GamepadBindings bindings_;
    std::vector<bool> buttonWas_;   // per button binding
    std::vector<bool> triggerWas_;  // per trigger binding
    std::map<std::string, Held, std::less<>> held_;
    std::vector<std::pair<std::string, float>> axes_;
};

}  // namespace frontend
