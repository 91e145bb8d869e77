// Drives a world through an automation script: frames run only when a command asks for them,
// input goes through the input model and the UI pointer path like a player's, and the first
// command that fails stops the run with FILE:LINE, what was expected and what was found.
//
// The transcript shows each command as it runs, prefixed with the virtual time and frame, the
// result of each expectation, and the log (Info and above) where it happens.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

#include "engine/automation/script.h"
#include "engine/core/log.h"

namespace engine {

class World;
struct FieldAccess;
struct Target;

inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;   // a command failed or an expectation did not hold
inline constexpr int kScriptInvalid = 2;  // the script cannot be read or has a bad line

class ScriptRunner {
  public:
    // Saves the picture of the current frame; false with *error when it could not. Only a
    // window frontend sets one; without it `screenshot` is skipped.
    using ScreenshotHook = std::function<bool(const std::string& file, std::string* error)>;
    // Runs one frame. The default steps the world; a window frontend also presents it.
    using FrameHook = std::function<void(World&)>;

    // Log lines are collected (for `expect log`) and echoed from construction on, so a runner
    // made before the boot scene loads sees the boot's lines too.
    ScriptRunner(World& world, std::ostream& transcript, std::ostream& errors);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void SetScreenshotHook(ScreenshotHook hook) { screenshot_ = std::move(hook); }
    void SetFrameHook(FrameHook hook) { frame_ = std::move(hook); }

    // kScriptInvalid (problems printed, nothing run) when the script has problems, otherwise
    // runs the commands in order: kScriptPassed, or kScriptFailed at the first failure.
    int Run(const Script& script);
    // One command line, as a replay runs the commands a script's run recorded. False with
    // *error ("expected ..., found ...") when it cannot be read or fails.
    bool RunLine(std::string_view line, std::string* error);

  private:
    // What a command did. A failure carries what was expected and what was found instead.
    struct Outcome {
        bool ok = true;
        std::string note;  // on success: what was seen or done, for the transcript
        std::string expected;
        std::string found;
    };
    static Outcome Ok(std::string note) { return {true, std::move(note), {}, {}}; }
    static Outcome Fail(std::string expected, std::string found) {
        return {false, {}, std::move(expected), std::move(found)};
    }

    Outcome Execute(const Command& command);
    // Runs a command that edits the world directly through the input system, so a recording
    // of the run has it.
    Outcome Edit(const Command& command, Outcome (ScriptRunner::*run)(const Command&));
    Outcome RunFrames(int frames);
    Outcome Click(const Command& command);
    Outcome Key(const Command& command);
    // `hold` presses a key and leaves it down until `release`; neither runs a frame.
    Outcome HoldKey(const Command& command, bool down);
    Outcome Axis(const Command& command);
    Outcome Device(const Command& command);
    Outcome Call(const Command& command);
    Outcome Set(const Command& command);
    Outcome Move(const Command& command);
    Outcome TimeScale(const Command& command);
    Outcome PrefSet(const Command& command);
    Outcome Screenshot(const Command& command);

    Outcome ExpectPref(const Command& command);
    Outcome ExpectField(const Command& command);
    Outcome ExpectText(const Command& command);
    Outcome ExpectScene(const Command& command);
    Outcome ExpectActive(const Command& command, bool active);
    Outcome ExpectInteractable(const Command& command, bool interactable);
    Outcome ExpectCount(const Command& command);
    Outcome ExpectCountWith(const Command& command);
    Outcome ExpectLog(const Command& command);
    static Outcome Compared(std::string_view subject, std::string_view found, CompareOp op,
                            std::string_view expected);

    // Resolves args[0]; on failure *outcome says why.
    bool Resolve(const std::string& text, Target* target, Outcome* outcome);
    // The field args[1] on the target args[0]; on failure *outcome says why.
    bool ResolveField(const Command& command, FieldAccess* access, Outcome* outcome);

    // "[   6.000s     360]": unscaled virtual time and frame count.
    std::string Stamp() const;
    void Print(std::string_view line);
    void OnLog(LogLevel level, std::string_view text);

    World& world_;
    std::ostream& transcript_;
    std::ostream& errors_;
    ScreenshotHook screenshot_;
    FrameHook frame_;
    bool quitNoted_ = false;

    std::mutex mutex_;  // the log may be written from other threads
    // Bounded, so an hour of chatty frames without an `expect log` does not pile up.
    static constexpr size_t kMaxLogLines = 100000;
    std::deque<std::string> logSinceExpect_;
    Log::SinkId sink_;
};

}  // namespace engine
