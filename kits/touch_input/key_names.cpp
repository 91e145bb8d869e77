/*
 * Turns a key's name into its hint text by way of the key code: first a table of short forms, then
 * the engine's own name for the key.
 */
#include "kits/touch_input/key_names.h"

#include <array>
#include <utility>

#include "engine/input/key_code.h"

namespace kits {

std::string KeyHintName(std::string_view keyName) {
    const auto key = engine::KeyCodeFromName(keyName);
    if (!key) return std::string(keyName);
    using engine::KeyCode;
    // Left and right modifiers share one text. The size is part of the type, so a new row needs
    // the 17 raised too; a size larger than the list would leave rows with empty names.
    static constexpr std::array<std::pair<KeyCode, std::string_view>, 17> kShort{{
        {KeyCode::Mouse0, "LMB"},
        {KeyCode::Mouse1, "RMB"},
        {KeyCode::Mouse2, "MMB"},
        {KeyCode::LeftShift, "Shift"},
        {KeyCode::RightShift, "Shift"},
        {KeyCode::LeftControl, "Ctrl"},
        {KeyCode::RightControl, "Ctrl"},
        {KeyCode::LeftAlt, "Alt"},
        {KeyCode::RightAlt, "Alt"},
        {KeyCode::Escape, "Esc"},
        {KeyCode::Return, "Enter"},
        {KeyCode::Backspace, "Bksp"},
        {KeyCode::Delete, "Del"},
        {KeyCode::UpArrow, "Up"},
        {KeyCode::DownArrow, "Down"},
        {KeyCode::LeftArrow, "Left"},
        {KeyCode::RightArrow, "Right"},
    }};
    for (const auto& [code, name] : kShort) {
        if (code == *key) return std::string(name);
    }
    const std::string_view canonical = engine::KeyName(*key);
    constexpr std::string_view kDigit = "Alpha";
    // "Alpha1" loses its first five characters and shows as "1".
    if (canonical.starts_with(kDigit)) return std::string(canonical.substr(kDigit.size()));
    return std::string(canonical);
}

}  // namespace kits
