/*
 * Runs parsed scripts against a World, one command at a time, with each result carried in an
 * Outcome. Run prints a command, passes it to Execute and stops at the first failure; RunLine does
 * the same for a single typed line and answers through *error. Execute picks the handler, and
 * direct changes to the world go through Edit so that the input system can wrap them. Frames are
 * stepped in RunFrames, so most commands take effect without letting time pass. Log lines arrive
 * through a sink, are stored for ExpectLog and are partly echoed; mutex_ guards that store and the
 * transcript.
 */
#include "engine/automation/script_runner.h"

#include <optional>

#include <fmt/format.h>

#include "engine/automation/script_parser.h"
#include "engine/automation/target.h"
#include "engine/core/field_info.h"
#include "engine/core/method_info.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/reflection/argument.h"
#include "engine/reflection/text_format.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The sink captures `this`, so the runner must stay at one address while it is registered. Log
// lines are collected from here on, including those written before the first command. By default a
// frame is one World::Step.
ScriptRunner::ScriptRunner(World& world, std::ostream& transcript, std::ostream& errors)
    : world_(world),
      transcript_(transcript),
      errors_(errors),
      frame_([](World& w) { w.Step(); }),
      sink_(Log::AddSink([this](LogLevel level, std::string_view text) { OnLog(level, text); })) {}

// Without this, the next log line would call OnLog on a destroyed runner.
ScriptRunner::~ScriptRunner() {
    Log::RemoveSink(sink_);
}

int ScriptRunner::Run(const Script& script) {
    // A script with any problem runs none of its commands, not even the good ones before the bad
    // line.
    if (ReportProblems(script, errors_)) return kScriptInvalid;
    Print(fmt::format("script {}: {} commands", script.fileName, script.commands.size()));
    for (const Command& command : script.commands) {
        // Printed before the command runs, so log lines the command causes appear below it in the
        // transcript.
        Print(fmt::format("{} {}", Stamp(), command.text));
        Outcome outcome;
        try {
            outcome = Execute(command);
        } catch (const std::exception& e) {
            // An exception counts as a failed command, so it is reported with the script line and
            // ends the run like any other failure.
            outcome = Fail("the command to complete", fmt::format("error: {}", e.what()));
        }
        if (!outcome.ok) {
            Print("    FAILED");
            // The transcript only gets a short mark; the details go to errors_ with the script's
            // name and line.
            errors_ << FormatProblem(script.fileName,
                                     {command.line, command.text, outcome.expected, outcome.found});
            errors_.flush();
            return kScriptFailed;
        }
        if (!outcome.note.empty()) Print("    " + outcome.note);
    }
    Print(fmt::format("script {}: passed", script.fileName));
    return kScriptPassed;
}

// For a command typed outside a script. It shares the parser and Execute with Run, but a failure
// here does not stop later calls, and state such as stored log lines or held keys carries over
// between them.
bool ScriptRunner::RunLine(std::string_view line, std::string* error) {
    Script script = ParseScript(line, "command");
    // A blank or comment line gives no problem and no command, and text with a newline can give
    // two commands; both end in "expected one command".
    if (!script.problems.empty() || script.commands.size() != 1) {
        *error = script.problems.empty()
                     ? std::string("expected one command")
                     : fmt::format("expected {}, found {}", script.problems[0].expected,
                                   script.problems[0].found);
        return false;
    }
    Outcome outcome;
    try {
        outcome = Execute(script.commands[0]);
    } catch (const std::exception& e) {
        outcome = Fail("the command to complete", fmt::format("error: {}", e.what()));
    }
    if (!outcome.ok) *error = fmt::format("expected {}, found {}", outcome.expected, outcome.found);
    return outcome.ok;
}

// Takes a handler as a member pointer so that call, set, move, timescale and pref set share one
// wrapper. Without an input system the handler runs directly.
ScriptRunner::Outcome ScriptRunner::Edit(const Command& command,
                                         Outcome (ScriptRunner::*run)(const Command&)) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return (this->*run)(command);
    Outcome outcome;
    // The lambda writes to the local `outcome` by reference, so RunCommand has to call it before
    // returning for the result to be there.
    input->RunCommand(command.text, [&] { outcome = (this->*run)(command); });
    return outcome;
}

// Each handler relies on the parser having checked word counts and filled in the typed fields of
// its command.
ScriptRunner::Outcome ScriptRunner::Execute(const Command& command) {
    switch (command.kind) {
        case CommandKind::Wait:
        case CommandKind::Frames:
            // The parser has turned both seconds and frame counts into command.frames, so the two
            // commands run alike.
            return RunFrames(command.frames);
        case CommandKind::Click:
            return Click(command);
        case CommandKind::Key:
            return Key(command);
        case CommandKind::Hold:
        case CommandKind::Release:
            return HoldKey(command, command.kind == CommandKind::Hold);
        case CommandKind::Axis:
            return Axis(command);
        case CommandKind::Device:
            return Device(command);
        case CommandKind::Call:
            // The commands that go through Edit change the world directly. Click, keys, axes and
            // device reach the input system by their own calls and are not wrapped.
            return Edit(command, &ScriptRunner::Call);
        case CommandKind::Set:
            return Edit(command, &ScriptRunner::Set);
        case CommandKind::Move:
            return Edit(command, &ScriptRunner::Move);
        case CommandKind::TimeScale:
            return Edit(command, &ScriptRunner::TimeScale);
        case CommandKind::PrefSet:
            return Edit(command, &ScriptRunner::PrefSet);
        case CommandKind::ExpectPref:
            return ExpectPref(command);
        case CommandKind::ExpectField:
            return ExpectField(command);
        case CommandKind::ExpectText:
            return ExpectText(command);
        case CommandKind::ExpectScene:
            return ExpectScene(command);
        case CommandKind::ExpectActive:
            return ExpectActive(command, true);
        case CommandKind::ExpectInactive:
            return ExpectActive(command, false);
        case CommandKind::ExpectInteractable:
            return ExpectInteractable(command, true);
        case CommandKind::ExpectNotInteractable:
            return ExpectInteractable(command, false);
        case CommandKind::ExpectCount:
            return ExpectCount(command);
        case CommandKind::ExpectCountWith:
            return ExpectCountWith(command);
        case CommandKind::ExpectLog:
            return ExpectLog(command);
        case CommandKind::Screenshot:
            return Screenshot(command);
    }
    // Reached only for a kind with no case above. The switch has no default, which lets compilers
    // warn when a new CommandKind is not handled.
    return Fail("a known command", command.text);
}

// Zero frames is fine: nothing is stepped and the command succeeds.
ScriptRunner::Outcome ScriptRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        frame_(world_);
        // A quit request does not end the script. quitNoted_ is a member, so the note is printed
        // once and not again for later frames or commands.
        if (!quitNoted_ && world_.QuitRequested()) {
            quitNoted_ = true;
            Print("    the game asked to quit; the script goes on");
        }
    }
    return Ok({});
}

// Fills exactly one of the two outputs: *target on true, *outcome on false. Callers return that
// outcome unchanged, so failures to find a target read the same in each command.
bool ScriptRunner::Resolve(const std::string& text, Target* target, Outcome* outcome) {
    std::string error;
    if (ResolveTarget(world_, text, target, &error)) return true;
    *outcome = Fail(fmt::format("a target {}", text), error);
    return false;
}

// Expects the target in args[0] and the field name in args[1], the layout shared by `set` and
// `expect field`.
bool ScriptRunner::ResolveField(const Command& command, FieldAccess* access, Outcome* outcome) {
    Target target;
    if (!Resolve(command.args[0], &target, outcome)) return false;
    std::string error;
    if (FindTargetField(target, command.args[1], access, &error)) return true;
    *outcome = Fail(fmt::format("a field {} on {}", command.args[1], command.args[0]), error);
    return false;
}

// Clicks where a player would, at the centre of the target's rectangle, and fails if that press
// would not reach it. The checks run from cheap to specific, so the report names the first reason:
// inactive, no area, nothing hit, covered, or not taken.
ScriptRunner::Outcome ScriptRunner::Click(const Command& command) {
    UiSystem* ui = world_.GetSystem<UiSystem>();
    if (!ui) return Fail("a world with the UI system", "no UI system");
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    Object& object = *target.object;
    std::string path = object.GetPath();
    if (!object.ActiveInHierarchy()) {
        return Fail(fmt::format("{} active, to click it", path), DescribeActivity(object));
    }
    ScreenRect rect = ResolveFrame(object).rect;
    // Written as a negated test so that a NaN size fails as well as a zero or negative one; both
    // comparisons are false for NaN.
    if (!(rect.w > 0 && rect.h > 0)) {
        return Fail(
            fmt::format("{} with an area on screen", path),
            fmt::format("a {} x {} rect", text::FormatFloat(rect.w), text::FormatFloat(rect.h)));
    }
    float x = rect.CenterX();
    float y = rect.CenterY();
    std::string at = fmt::format("({}, {})", text::FormatFloat(x), text::FormatFloat(y));
    std::optional<DrawItem> hit = ui->Raycast(x, y);
    if (!hit || !hit->object) {
        return Fail(fmt::format("something clickable at {}, the centre of {}", at, path),
                    "no raycast target there");
    }
    Object& hitObject = *hit->object;
    // A press on the target's own graphics, or on a parent whose button the target belongs to,
    // is the target's; anything else drawn over it would swallow a player's tap the same way.
    if (!hitObject.IsChildOf(object) && !object.IsChildOf(hitObject)) {
        return Fail(fmt::format("{} under the pointer at {}", path, at),
                    fmt::format("{} on top of it", hitObject.GetPath()));
    }
    // Through the input system when there is one, so a recording of the run has the click.
    InputSystem* input = world_.GetSystem<InputSystem>();
    const bool taken =
        input ? input->Feed({.kind = InputEventKind::Click, .position = {x, y}}) : ui->Click(x, y);
    // Hitting the right object is not enough: a disabled button can be under the pointer and still
    // ignore the press, which should fail the script here and not at some later check.
    if (!taken) {
        return Fail(fmt::format("{} to take the click at {}", path, at),
                    fmt::format("{} was hit and did nothing (not interactable, or no button)",
                                hitObject.GetPath()));
    }
    // Names the object that was hit, which may be a child or parent of the one in the script.
    return Ok(fmt::format("clicked {} at {}", hitObject.GetPath(), at));
}

ScriptRunner::Outcome ScriptRunner::Key(const Command& command) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return Fail("a world with the input system", "no input system");
    // Pressed and released before the frame: the latch reports it down for this frame and up
    // on the next, exactly like a quick tap.
    input->PressKey(command.key);
    input->ReleaseKey(command.key);
    // The frame is part of the command, so a script needs no `frames 1` after `key`. `hold` and
    // `release` do not step one.
    return RunFrames(1);
}

// The key stays down over later commands until a matching release: `hold G`, `frames 10`, `release
// G` keeps it down for ten frames. Nothing here releases a key still held when the script ends.
ScriptRunner::Outcome ScriptRunner::HoldKey(const Command& command, bool down) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return Fail("a world with the input system", "no input system");
    if (down) {
        input->PressKey(command.key);
    } else {
        input->ReleaseKey(command.key);
    }
    return Ok({});
}

ScriptRunner::Outcome ScriptRunner::Axis(const Command& command) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return Fail("a world with the input system", "no input system");
    input->SetAxis(command.args[0], command.value);
    return Ok({});
}

ScriptRunner::Outcome ScriptRunner::Device(const Command& command) {
    InputSystem* input = world_.GetSystem<InputSystem>();
    if (!input) return Fail("a world with the input system", "no input system");
    input->NoteDeviceUsed(command.device);
    return Ok({});
}

ScriptRunner::Outcome ScriptRunner::Call(const Command& command) {
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    std::string error;
    MethodAccess access;
    const std::string& name = command.args[1];
    if (!FindTargetMethod(target, name, &access, &error)) {
        return Fail(fmt::format("an operation {} on {}", name, command.args[0]), error);
    }
    const MethodInfo& method = *access.method;
    std::string qualified = fmt::format("{}.{}", access.component->GetTypeName(), method.name);
    Argument argument;
    // ARG is optional in the command's syntax, so whether one is needed is decided here from the
    // method's own parameter. Without ARG, a method that takes none is invoked with a default
    // Argument.
    if (command.args.size() > 2) {
        TargetResolver resolver(world_);
        if (!ArgumentFromText(method, command.args[2], &resolver, &argument, &error)) {
            return Fail(fmt::format("{} for {}", ParameterName(method), qualified), error);
        }
    } else if (method.parameter != ParameterKind::None) {
        return Fail(fmt::format("{} for {}", ParameterName(method), qualified), "no argument");
    }
    // Run would catch this too, but only as "the command to complete"; catching it here lets the
    // report name the method that threw.
    try {
        method.Invoke(access.component, argument);
    } catch (const std::exception& e) {
        return Fail(fmt::format("{} to run", qualified), fmt::format("it threw: {}", e.what()));
    }
    return Ok(
        fmt::format("called {} on {}", qualified, access.component->GetGameObject().GetPath()));
}

ScriptRunner::Outcome ScriptRunner::Set(const Command& command) {
    FieldAccess access;
    Outcome failed;
    if (!ResolveField(command, &access, &failed)) return failed;
    const FieldInfo& field = *access.field;
    std::string qualified = fmt::format("{}.{}", access.component->GetTypeName(), field.name);
    TargetResolver resolver(world_);
    std::string error;
    if (!field.SetText(access.component, command.args[2], &resolver, &error)) {
        return Fail(fmt::format("a value for {} ({})", qualified, field.typeName), error);
    }
    // Reads the value back from the component, so the note shows what the field now holds and not
    // the text typed in the script.
    return Ok(fmt::format("{} = {}", qualified, field.GetText(access.component)));
}

ScriptRunner::Outcome ScriptRunner::Move(const Command& command) {
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    // The parser has already checked that the three coordinates are finite.
    target.object->GetTransform().SetPosition(command.position);
    return Ok({});
}

ScriptRunner::Outcome ScriptRunner::TimeScale(const Command& command) {
    world_.GetTime().timeScale = command.value;
    return Ok({});
}

// CheckValues has put the converted number in command.integer or command.value, according to
// prefType. For `pref set hp int 5` the args are hp, int, 5, and SetInt receives 5.
ScriptRunner::Outcome ScriptRunner::PrefSet(const Command& command) {
    PreferenceStore& prefs = world_.GetPrefs();
    const std::string& key = command.args[0];
    switch (command.prefType) {
        case PrefType::Int:
            prefs.SetInt(key, command.integer);
            break;
        case PrefType::Float:
            prefs.SetFloat(key, command.value);
            break;
        case PrefType::String:
            // Strings are taken from args[2] with quotes and escapes already resolved by
            // SplitWords.
            prefs.SetString(key, command.args[2]);
            break;
    }
    return Ok({});
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const Command& command) {
    const std::string& file = command.args[0];
    // A missing callback counts as success, so the same script can pass in a run without a window.
    if (!screenshot_) return Ok(fmt::format("screenshot {} skipped: no window", file));
    std::string error;
    if (!screenshot_(file, &error)) return Fail(fmt::format("a screenshot in {}", file), error);
    return Ok(fmt::format("saved {}", file));
}

std::string ScriptRunner::Stamp() const {
    const Time& time = world_.GetTime();
    return fmt::format("[{:9.3f}s {:>7}]", time.unscaledTime, time.frameCount);
}

// Must not be called with mutex_ already held, since it takes the lock itself so that lines do not
// mix.
void ScriptRunner::Print(std::string_view line) {
    std::lock_guard lock(mutex_);
    transcript_ << line << '\n';
    // Flushing each line keeps the transcript complete up to the last command if the process dies
    // in the next one.
    transcript_.flush();
}

void ScriptRunner::OnLog(LogLevel level, std::string_view text) {
    {
        // The inner block releases the lock before Print is called below, because Print takes the
        // same mutex_.
        std::lock_guard lock(mutex_);
        // Keeps the newest kMaxLogLines lines by dropping the oldest one, so a long run without
        // `expect log` does not grow the store without end.
        if (logSinceExpect_.size() == kMaxLogLines) logSinceExpect_.pop_front();
        logSinceExpect_.emplace_back(text);
    }
    // Lower levels are stored but not printed, so `expect log` can match a line that does not show
    // in the transcript.
    if (level >= LogLevel::Info) {
        Print(fmt::format("{}   [{}] {}", Stamp(), LogLevelName(level), text));
    }
}

}  // namespace engine
