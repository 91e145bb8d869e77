// The `expect ...` commands of ScriptRunner.
#include <fmt/format.h>

#include "engine/automation/script_runner.h"
#include "engine/automation/target.h"
#include "engine/core/field_info.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflection/text_format.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/pointer_target.h"

namespace engine {

namespace {

// Decides both how Show prints a value and which empty form PrefText picks. The parsed number and
// the error text are thrown away; only success counts.
bool IsNumber(std::string_view value) {
    double ignored = 0;
    std::string error;
    return text::ParseDouble(value, &ignored, &error);
}

// Numbers as they are, anything else quoted so blanks and empty strings show.
std::string Show(std::string_view value) {
    return IsNumber(value) ? std::string(value) : text::Quote(value);
}

// The store answers zero for a missing key or one of another type, so a pref reads as the
// first type that holds something; a zero or empty value reads the way the expected value is
// written.
std::string PrefText(const PreferenceStore& prefs, const std::string& key,
                     std::string_view expected) {
    // A float pref of 0.5 makes GetInt answer 0, falls through to GetFloat and comes back as
    // FormatFloat writes it. An int pref of 7 stops here as "7".
    if (int32_t value = prefs.GetInt(key); value != 0) return std::to_string(value);
    if (float value = prefs.GetFloat(key); value != 0) return text::FormatFloat(value);
    if (std::string value = prefs.GetString(key); !value.empty()) return value;
    // With nothing stored, `expect pref coins == 0` compares "0" with "0" and holds, while an
    // expected value such as abc is compared with an empty string.
    return IsNumber(expected) ? "0" : "";
}

// The first component with a "text" field on the object or, for a button and its label, below.
bool FindText(const Object& object, FieldAccess* out) {
    // Depth first: the object's own components are tried before its children, and a child's whole
    // subtree before the next sibling. Activity is not checked, and *out stays untouched when
    // nothing is found.
    for (const auto& component : object.Components()) {
        if (const FieldInfo* field = component->GetType().FindField("text")) {
            *out = {component.get(), field};
            return true;
        }
    }
    for (const Object* child : object.Children()) {
        if (FindText(*child, out)) return true;
    }
    return false;
}

}  // namespace

// The common end of the value checks. With subject "pref hp", found "3", operator >= and expected
// "5", the comparison fails and reports "pref hp >= 5" as expected and 3 as found; with found "7"
// the note is "ok: pref hp is 7".
ScriptRunner::Outcome ScriptRunner::Compared(std::string_view subject, std::string_view found,
                                             CompareOp op, std::string_view expected) {
    if (CompareValues(found, op, expected))
        return Ok(fmt::format("ok: {} is {}", subject, Show(found)));
    return Fail(fmt::format("{} {} {}", subject, CompareOpText(op), Show(expected)), Show(found));
}

// The parser has already taken OP out of the arguments, so KEY is args[0] and VALUE is args[1].
ScriptRunner::Outcome ScriptRunner::ExpectPref(const Command& command) {
    const std::string& key = command.args[0];
    const std::string& expected = command.args[1];
    PreferenceStore& prefs = world_.GetPrefs();
    // PrefText gives "0" or an empty text for a missing key just as for a stored zero, so the
    // subject carries "(not set)" to tell the two apart in the report.
    std::string subject =
        prefs.HasKey(key) ? fmt::format("pref {}", key) : fmt::format("pref {} (not set)", key);
    return Compared(subject, PrefText(prefs, key, expected), command.op, expected);
}

// `expect field Player health >= 10` arrives as args Player, health, 10 with the operator in
// command.op, which leaves target and field where ResolveField reads them.
ScriptRunner::Outcome ScriptRunner::ExpectField(const Command& command) {
    FieldAccess access;
    Outcome failed;
    if (!ResolveField(command, &access, &failed)) return failed;
    std::string subject = fmt::format("{} {}.{}", access.component->GetGameObject().GetPath(),
                                      access.component->GetTypeName(), access.field->name);
    return Compared(subject, access.field->GetText(access.component), command.op, command.args[2]);
}

ScriptRunner::Outcome ScriptRunner::ExpectText(const Command& command) {
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    FieldAccess access;
    std::string error;
    // The target's own field goes first, so a component picked by the target wins; only then is
    // the object's subtree searched. The first lookup's error is dropped because the second search
    // may still succeed.
    if (!FindTargetField(target, "text", &access, &error) && !FindText(*target.object, &access)) {
        return Fail(fmt::format("a text on or below {}", target.object->GetPath()),
                    "no component with a text field there");
    }
    // The path comes from the component that was found, which can be a child's, so the report
    // names the label actually read and not the button given in the script.
    std::string subject = fmt::format("text of {}", access.component->GetGameObject().GetPath());
    return Compared(subject, access.field->GetText(access.component), command.op, command.args[1]);
}

ScriptRunner::Outcome ScriptRunner::ExpectScene(const Command& command) {
    return Compared("scene", world_.GetScenes().GetActiveSceneName(), command.op, command.args[0]);
}

// Serves both `expect active` and `expect inactive`. The hierarchy state is compared, so an object
// under an inactive parent counts as inactive.
ScriptRunner::Outcome ScriptRunner::ExpectActive(const Command& command, bool active) {
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    const Object& object = *target.object;
    std::string state = DescribeActivity(object);
    if (object.ActiveInHierarchy() == active) {
        return Ok(fmt::format("ok: {} is {}", object.GetPath(), state));
    }
    return Fail(fmt::format("{} {}", object.GetPath(), active ? "active" : "inactive"), state);
}

ScriptRunner::Outcome ScriptRunner::ExpectInteractable(const Command& command, bool interactable) {
    Target target;
    Outcome failed;
    if (!Resolve(command.args[0], &target, &failed)) return failed;
    // A dynamic_cast of a null component gives null, so a target without a component, or with one
    // that is no PointerTarget, falls back to the object's own PointerTarget.
    auto* widget = dynamic_cast<PointerTarget*>(target.component);
    if (!widget) widget = target.object->GetComponent<PointerTarget>();
    std::string path = target.object->GetPath();
    std::string wanted = interactable ? "interactable" : "not interactable";
    // A missing widget fails for both wanted states: `expect not-interactable` on a plain object
    // must not pass merely because there is nothing to press.
    if (!widget) {
        return Fail(fmt::format("{} {}", path, wanted),
                    "no button, toggle, slider or other pointer target on it");
    }
    std::string state = widget->IsInteractable() ? "interactable" : "not interactable";
    if (widget->IsInteractable() == interactable) {
        return Ok(fmt::format("ok: {} {} is {}", path, widget->GetTypeName(), state));
    }
    return Fail(fmt::format("{} {}", path, wanted),
                fmt::format("{} is {}", widget->GetTypeName(), state));
}

ScriptRunner::Outcome ScriptRunner::ExpectCount(const Command& command) {
    std::string error;
    const TypeInfo* type = FindComponentType(command.args[0], &error);
    // An unknown type name is a failure and not a count of zero; otherwise a misspelt type would
    // satisfy `expect count TYPE == 0`.
    if (!type) return Fail("a registered component type", error);
    size_t count = ActiveComponentsOf(world_, *type).size();
    return Compared(fmt::format("count of active {}", command.args[0]), std::to_string(count),
                    command.op, command.args[1]);
}

// `expect count-with Enemy state idle == 2` arrives as args Enemy, state, idle, 2. With three
// active Enemy components, two of them idle, the count is "2" and the check holds.
ScriptRunner::Outcome ScriptRunner::ExpectCountWith(const Command& command) {
    const std::string& typeName = command.args[0];
    const std::string& fieldName = command.args[1];
    const std::string& value = command.args[2];
    std::string error;
    const TypeInfo* type = FindComponentType(typeName, &error);
    if (!type) return Fail("a registered component type", error);
    size_t count = 0;
    for (Component* component : ActiveComponentsOf(world_, *type)) {
        const FieldInfo* field = component->GetType().FindField(fieldName);
        // One component without the field ends the command, since skipping it would turn a
        // misspelt field name into a low count.
        if (!field) {
            return Fail(
                fmt::format("a field {} on {}", fieldName, typeName),
                fmt::format("{} {} has no field \"{}\"", component->GetGameObject().GetPath(),
                            component->GetTypeName(), fieldName));
        }
        // This inner test is fixed to equality; the script's operator applies to the final count
        // below.
        if (CompareValues(field->GetText(component), CompareOp::Equal, value)) ++count;
    }
    return Compared(fmt::format("count of active {} with {} {}", typeName, fieldName, Show(value)),
                    std::to_string(count), command.op, command.args[3]);
}

// A match uses up all stored lines, not just the matching one. After the lines "a" and "b",
// `expect log b` empties the store, so a following `expect log a` needs a new "a". A failed check
// leaves the lines in place.
ScriptRunner::Outcome ScriptRunner::ExpectLog(const Command& command) {
    const std::string& wanted = command.args[0];
    // OnLog takes the same mutex_ to store lines, so nothing may log while this lock is held.
    std::lock_guard lock(mutex_);
    for (const std::string& line : logSinceExpect_) {
        if (line.find(wanted) != std::string::npos) {
            // The note is built before the store is cleared, because `line` refers to an element
            // of it.
            std::string note = fmt::format("ok: logged {}", text::Quote(line));
            logSinceExpect_.clear();
            return Ok(note);
        }
    }
    std::string expected =
        fmt::format("a log line containing {} since the previous expect log", text::Quote(wanted));
    // Returning here for an empty store is also what makes the call to back() below valid.
    if (logSinceExpect_.empty()) return Fail(expected, "nothing was logged");
    return Fail(expected, fmt::format("{} other lines, the last {}", logSinceExpect_.size(),
                                      text::Quote(logSinceExpect_.back())));
}

}  // namespace engine
