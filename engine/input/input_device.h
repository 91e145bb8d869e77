// The kinds of device a player plays with. The input system remembers the last one used, so
// on-screen controls can show for touch and step aside for a keyboard or a game controller.
#pragma once

namespace engine {

enum class InputDevice {
    None,  // nothing used yet this run
    KeyboardMouse,
    Touch,
    Gamepad,
};

}  // namespace engine
