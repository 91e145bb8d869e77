// Which keys, mouse buttons, virtual buttons and axes serve each of the game's input names: the
// data asset assets/data/input_bindings.json, so a control scheme is changed without code. The
// touch kit feeds the virtual controls by the shared names, the device frontend feeds a game
// controller as "Pad…" virtual buttons and axes, and the keyboard and mouse are keys.
#pragma once

#include <string>
#include <vector>

#include "engine/reflection/type_builder.h"

namespace kits {

// One input name ("Jump", "Attack", "Weapon3" ...) and what presses it.
struct ButtonBinding {
    std::string action;
    std::vector<std::string> keys;     // engine key names: "Space", "Mouse0", "Alpha1"
    std::vector<std::string> buttons;  // virtual buttons: "Jump", "PadA"

    static void Reflect(engine::TypeBuilder<ButtonBinding>& t);
};

// One source of an axis: an engine axis name times `scale`. A stick reports a rate, so
// `perSecond` sources are multiplied by the frame's length (mouse motion already is an amount).
struct AxisSource {
    std::string axis;
    float scale = 1;
    bool perSecond = false;

    static void Reflect(engine::TypeBuilder<AxisSource>& t);
};

// One axis name ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Zoom") as a sum of sources.
struct AxisBinding {
    std::string action;
    std::vector<AxisSource> sources;

    static void Reflect(engine::TypeBuilder<AxisBinding>& t);
};

struct InputBindings {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    static void Reflect(engine::TypeBuilder<InputBindings>& t);
};

}  // namespace kits
