/*
 * Maps key names to KeyCode values and back through a single table indexed by the enum value.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Expanded from the same list as the enum, so entry i always names the key with value i.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define DUNMARROW_KEY_NAME(name) #name,
    DUNMARROW_KEY_CODES(DUNMARROW_KEY_NAME)
#undef DUNMARROW_KEY_NAME
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (EqualsIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// Count and values outside the enum give "None", which KeyCodeFromName does not accept.
std::string_view KeyName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : std::string_view("None");
}

}  // namespace engine
