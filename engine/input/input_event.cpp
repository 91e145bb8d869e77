/*
 * Translates input event kinds to the names used in recordings and back, through a table built
 * from the same macro list as the enum.
 */
#include "engine/input/input_event.h"

#include <array>

namespace engine {
namespace {

// Entry i belongs to enumerator i: KeyDown is 0 and finds "key-down".
constexpr std::array kNames = {
#define DUNMARROW_INPUT_EVENT_NAME(kind, name) std::string_view(name),
    DUNMARROW_INPUT_EVENT_KINDS(DUNMARROW_INPUT_EVENT_NAME)
#undef DUNMARROW_INPUT_EVENT_NAME
};

}  // namespace

std::string_view InputEventKindName(InputEventKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view("unknown");
}

std::optional<InputEventKind> InputEventKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<InputEventKind>(i);
    }
    return std::nullopt;
}

}  // namespace engine
