/*
 * Reads the controller bindings from JSON into lists that pair a pad control with names in the
 * input model. Load reads the file and hands its root to FromJson, which checks each entry by
 * itself and collects complaints; Load then logs them. One bad entry therefore costs only itself,
 * and values that are missing keep the defaults of the structs. Control names are resolved through
 * two tables whose order mirrors the enums.
 */
#include "frontend/gamepad_bindings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/json_file.h"

namespace frontend {
namespace {

// A name's index is its PadButton value, so the order must follow the enum. Entries must be lower
// case, because Lookup lowers only the name it is asked for.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames{"a",
                                                                     "b",
                                                                     "x",
                                                                     "y",
                                                                     "back",
                                                                     "guide",
                                                                     "start",
                                                                     "leftstick",
                                                                     "rightstick",
                                                                     "leftshoulder",
                                                                     "rightshoulder",
                                                                     "dpup",
                                                                     "dpdown",
                                                                     "dpleft",
                                                                     "dpright"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // Going through unsigned char matters: std::tolower is undefined for negative values, which
    // plain char can hold for bytes outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "LeftShoulder" is lowered to "leftshoulder", found at index 9 and cast to
// PadButton::LeftShoulder. An unknown name gives nullopt.
template <class E, std::size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    const std::string wanted = Lower(name);
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == wanted) return static_cast<E>(i);
    }
    return std::nullopt;
}

// A name or a list of names.
bool Names(const nlohmann::json& value, std::vector<std::string>* out) {
    if (value.is_string()) {
        out->push_back(value.get<std::string>());
        return true;
    }
    if (!value.is_array()) return false;
    for (const auto& item : value) {
        // Names before the bad item are already in *out, so a caller must drop the whole binding
        // on false, as FromJson does. An empty list is accepted and gives a binding without names.
        if (!item.is_string()) return false;
        out->push_back(item.get<std::string>());
    }
    return true;
}

// A missing key, a value of another type (the string "0.2", say) and a number that is not finite
// as a float all give the fallback. The finite check matters because std::clamp does not repair a
// NaN.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const float value = it->get<float>();
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

std::optional<PadButton> GamepadBindings::ButtonByName(std::string_view name) {
    return Lookup<PadButton>(kButtonNames, name);
}

std::optional<PadAxis> GamepadBindings::AxisByName(std::string_view name) {
    return Lookup<PadAxis>(kAxisNames, name);
}

// problems must not be null. Bindings keep the order they are read in, and a section that is
// absent leaves its list empty.
GamepadBindings GamepadBindings::FromJson(const nlohmann::json& root,
                                          std::vector<std::string>* problems) {
    GamepadBindings bindings;
    if (!root.is_object()) {
        problems->push_back("expected an object with \"axes\", \"buttons\" and \"triggers\"");
        return bindings;
    }
    // A dead zone of 2 becomes 0.95, which leaves some stick travel that still registers. The
    // threshold's floor of 0.01 keeps a released trigger, which reads 0, below it.
    bindings.deadZone = std::clamp(Number(root, "deadZone", bindings.deadZone), 0.0f, 0.95f);
    bindings.triggerThreshold =
        std::clamp(Number(root, "triggerThreshold", bindings.triggerThreshold), 0.01f, 1.0f);

    if (const auto axes = root.find("axes"); axes != root.end() && axes->is_array()) {
        for (const auto& entry : *axes) {
            // An entry that is not an object gets end() for both iterators, so it fails the same
            // test as one with a missing key. The end() comparisons must come before the
            // is_string() calls, which dereference the iterators.
            const auto stick = entry.is_object() ? entry.find("stick") : entry.end();
            const auto name = entry.is_object() ? entry.find("axis") : entry.end();
            if (stick == entry.end() || name == entry.end() || !stick->is_string() ||
                !name->is_string()) {
                problems->push_back("an axis binding needs \"stick\" and \"axis\" names");
                continue;
            }
            const auto axis = AxisByName(stick->get<std::string>());
            if (!axis) {
                problems->push_back(
                    fmt::format("no controller axis \"{}\"", stick->get<std::string>()));
                continue;
            }
            // The stick name was looked up among all the axes, so "lefttrigger" is accepted here
            // as well. The input axis name is taken as written, without a check that anything
            // reads it.
            PadAxisBinding binding{*axis, name->get<std::string>(), Number(entry, "scale", 1)};
            // A perSecond that is not a boolean is ignored and the binding stays a position.
            if (const auto per = entry.find("perSecond"); per != entry.end() && per->is_boolean()) {
                binding.perSecond = per->get<bool>();
            }
            bindings.axes.push_back(std::move(binding));
        }
    }
    if (const auto buttons = root.find("buttons"); buttons != root.end() && buttons->is_object()) {
        // The key is the pad button and the value its virtual button or buttons. Keys that differ
        // only in case, such as "a" and "A", are separate in JSON and give two bindings for the
        // same button.
        for (const auto& [control, names] : buttons->items()) {
            PadControlBinding binding;
            if (auto button = ButtonByName(control)) {
                binding.button = *button;
            } else {
                problems->push_back(fmt::format("no controller button \"{}\"", control));
                continue;
            }
            if (!Names(names, &binding.names)) {
                problems->push_back(
                    fmt::format("\"{}\": expected a button name or a list", control));
                continue;
            }
            bindings.buttons.push_back(std::move(binding));
        }
    }
    if (const auto triggers = root.find("triggers");
        triggers != root.end() && triggers->is_object()) {
        for (const auto& [control, names] : triggers->items()) {
            const auto axis = AxisByName(control);
            // An empty optional differs from both triggers, so unknown names and stick axes are
            // refused together. Past this test axis holds a value, which makes the *axis below
            // valid.
            if (axis != PadAxis::LeftTrigger && axis != PadAxis::RightTrigger) {
                problems->push_back(fmt::format("no controller trigger \"{}\"", control));
                continue;
            }
            PadTriggerBinding binding{*axis, {}};
            if (!Names(names, &binding.names)) {
                problems->push_back(
                    fmt::format("\"{}\": expected a button name or a list", control));
                continue;
            }
            bindings.triggers.push_back(std::move(binding));
        }
    }
    return bindings;
}

GamepadBindings GamepadBindings::Load(const std::filesystem::path& assetsDir) {
    nlohmann::json root;
    std::string error;
    // On failure the result is a default GamepadBindings, with its lists empty and its thresholds
    // at their defaults.
    if (!engine::ReadJsonFile(assetsDir / kAssetPath, kAssetPath, &root, &error)) {
        engine::LogWarning("game controllers: {}; controllers do nothing", error);
        return {};
    }
    std::vector<std::string> problems;
    GamepadBindings bindings = FromJson(root, &problems);
    for (const std::string& problem : problems) {
        engine::LogWarning("{}: {}; skipped", kAssetPath, problem);
    }
    return bindings;
}

}  // namespace frontend
