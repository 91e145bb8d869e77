// An automation script after parsing: one checked command per non-blank, non-comment line.
// docs/automation.md describes the language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/automation/comparison.h"
#include "engine/input/input_device.h"
#include "engine/input/key_code.h"

namespace engine {

enum class CommandKind {
    Wait,
    Frames,
    Click,
    Key,
    Hold,
    Release,
    Axis,
    Device,
    Call,
    Set,
    Move,
    TimeScale,
    PrefSet,
    ExpectPref,
    ExpectField,
    ExpectText,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectInteractable,
    ExpectNotInteractable,
    ExpectCount,
    ExpectCountWith,
    ExpectLog,
    Screenshot,
};

enum class PrefType { Int, Float, String };

// Longest `wait` / `frames` one command may ask for: an hour of game time.
inline constexpr int kMaxCommandFrames = 60 * 60 * 60;
inline constexpr double kScriptFrameSeconds = 1.0 / 60;
// Fastest `timescale` a script may set: at 20 one 1/60 s frame already holds a third of a second
// of game time, the most the clock ever catches up in one real frame.
inline constexpr float kMaxTimeScale = 20;

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    std::string text;  // the line as written, without surrounding blanks or a trailing comment
    // The words after the command's keywords with quotes removed and OP taken out, so that
    // e.g. `expect field T F == V` holds {T, F, V}.
    std::vector<std::string> args;
    CompareOp op = CompareOp::Equal;
    int frames = 0;         // wait, frames
    float value = 0;        // axis, pref set float, timescale
    int32_t integer = 0;    // pref set int
    glm::vec3 position{0};  // move
    KeyCode key = KeyCode::A;
    InputDevice device = InputDevice::None;  // device
    PrefType prefType = PrefType::Int;
};

// A line that could not be read, in the same expected / found shape as a failed command.
struct ScriptProblem {
    int line = 0;
    std::string text;
    std::string expected;
    std::string found;
};

struct Script {
    std::string fileName;  // as given, for FILE:LINE messages
    std::vector<Command> commands;
    std::vector<ScriptProblem> problems;  // empty when every line parsed
};

}  // namespace engine
