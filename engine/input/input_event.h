// One thing a device, a script or a replay tells the game, in the form it enters InputSystem:
// a key, an axis, the mouse, a virtual control, the UI pointer path, typed text or the screen
// size, and the commands of a script that change the world directly (`call`, `set`, `move`,
// `pref set`). Recordings are lists of these, so every kind a run can receive is named here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/key_code.h"

namespace engine {

// The names are part of the recording format: renaming one breaks every recording.
#define DUNMARROW_INPUT_EVENT_KINDS(X)                                                   \
    X(KeyDown, "key-down")                                                               \
    X(KeyUp, "key-up")                                                                   \
    X(Axis, "axis")                      /* name, value */                               \
    X(MousePosition, "mouse")            /* position */                                  \
    X(VirtualAxis, "virtual-axis")       /* name, value */                               \
    X(VirtualButtonDown, "virtual-down") /* name */                                      \
    X(VirtualButtonUp, "virtual-up")     /* name */                                      \
    X(PointerDown, "pointer-down")       /* position: also the mouse and Mouse0 */       \
    X(PointerUp, "pointer-up")           /* position */                                  \
    X(PointerDrag, "pointer-drag")       /* position, while the pointer is held */       \
    X(Click, "click")                    /* position: press and release at once */       \
    X(Scroll, "scroll")                  /* position, delta in pixels */                 \
    X(Text, "text")                      /* name holds the typed text */                 \
    X(Backspace, "backspace")            /* to the focused input field */                \
    X(Submit, "submit")                  /* to the focused input field */                \
    X(ScreenSize, "screen")              /* position holds width and height in pixels */ \
    X(Command, "command")                /* name: a script command that edits the world */

enum class InputEventKind : uint8_t {
#define DUNMARROW_INPUT_EVENT_ENUM(kind, name) kind,
    DUNMARROW_INPUT_EVENT_KINDS(DUNMARROW_INPUT_EVENT_ENUM)
#undef DUNMARROW_INPUT_EVENT_ENUM
};

// Borrowed text: an event lives for the call that feeds it; whoever keeps one copies the name.
struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    KeyCode key = KeyCode::Count;
    std::string_view name = {};
    float value = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
};

std::string_view InputEventKindName(InputEventKind kind);
std::optional<InputEventKind> InputEventKindFromName(std::string_view name);

}  // namespace engine
