// The names a game controller's sticks, triggers and buttons go by in the input model, read from
// the data asset assets/data/controller_bindings.json: sticks set named axes, buttons and
// triggers hold named virtual buttons ("PadA", "PadLT"; the input bindings then say which game
// action each serves). Controls are named as SDL's game-controller mapping names them, so any
// pad SDL knows works.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace frontend {

// In the order of SDL_GameControllerButton.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// In the order of SDL_GameControllerAxis. Sticks read -1..1 with y growing downward, as SDL
// reports them; triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Everything the open controllers report in one frame (merged when several are plugged in).
struct PadState {
    std::array<float, kPadAxisCount> axes{};
    std::array<bool, kPadButtonCount> buttons{};

    float Axis(PadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    bool Button(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};

struct PadAxisBinding {
    PadAxis axis = PadAxis::LeftX;
    std::string name;  // the input axis fed ("PadLeftX")
    float scale = 1;   // multiplies the stick; negative flips it
    // Positions by default (the stick times scale); set, the value is an amount per frame like
    // the mouse's motion: the stick times scale times the frame's seconds.
    bool perSecond = false;
};

struct PadControlBinding {
    PadButton button = PadButton::A;
    std::vector<std::string> names;  // virtual buttons held while the pad button is
};

struct PadTriggerBinding {
    PadAxis axis = PadAxis::RightTrigger;
    std::vector<std::string> names;  // held while the trigger is past the threshold
};

struct GamepadBindings {
    inline static const char* const kAssetPath = "data/controller_bindings.json";

    // Stick travel (radius, per stick) that still reads 0.
    float deadZone = 0.15f;
    float triggerThreshold = 0.5f;
    std::vector<PadAxisBinding> axes;
    std::vector<PadControlBinding> buttons;
    std::vector<PadTriggerBinding> triggers;

    // Unknown control names and malformed entries are skipped, each with a line in `problems`.
    static GamepadBindings FromJson(const nlohmann::json& root, std::vector<std::string>* problems);
    // A missing or unreadable file logs a warning and gives no bindings (the pad does nothing).
    static GamepadBindings Load(const std::filesystem::path& assetsDir);

    // SDL's mapping names ("a", "leftshoulder", "dpup", "righttrigger"), any case.
    static std::optional<PadButton> ButtonByName(std::string_view name);
    static std::optional<PadAxis> AxisByName(std::string_view name);
};

}  // namespace frontend
