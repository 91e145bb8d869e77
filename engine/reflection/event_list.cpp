/*
 * Runs the calls a scene attaches to an event and converts them to and from text and JSON. Every
 * call names its operation by text, and FindOperation looks it up on the target's components both
 * at load, to check the argument against it, and again at each call. Text is first rebuilt as
 * JSON, so both forms pass the same checks in CallFromJson. Code listeners live beside the calls
 * and are not part of the saved data.
 */
#include "engine/reflection/event_list.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/error_boundary.h"
#include "engine/core/object.h"
#include "engine/reflection/ref_traits.h"

namespace engine {

namespace {

// The first component of the object whose type has the operation, and the operation.
std::pair<Component*, const MethodInfo*> FindOperation(const Object& target,
                                                       std::string_view method) {
    // Component order decides: when two components have an operation of the same name, the earlier
    // one is used and the later one is not reached.
    for (const auto& component : target.Components()) {
        if (const MethodInfo* m = component->GetType().FindMethod(method)) {
            return {component.get(), m};
        }
    }
    return {nullptr, nullptr};
}

std::string NoOperation(const Object& target, std::string_view method) {
    return fmt::format("no operation \"{}\" on \"{}\"", method, target.GetPath());
}

}  // namespace

// Ids start at 1 and grow with each listener, so 0 is never handed out.
EventList::ListenerId EventList::AddListener(std::function<void()> listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
}

// An id that is not in the list changes nothing.
void EventList::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// lastId_ is kept, so an old id cannot remove a listener added afterwards.
void EventList::RemoveAllListeners() {
    listeners_.clear();
}

// The operation is looked up anew on each call, so components added or removed since loading
// count.
void InvokeEventCall(const EventCall& call) {
    Object& target = *call.target;
    auto [component, method] = FindOperation(target, call.method);
    if (!method) throw SetupError(NoOperation(target, call.method));
    method->Invoke(component, call.arg);
}

void EventList::Invoke() const {
    // Both copies are taken before anything runs. A listener removed by an earlier call therefore
    // still runs this time, and one that is added waits for the next Invoke.
    std::vector<EventCall> callsNow = calls;
    std::vector<Listener> listenersNow = listeners_;
    for (const EventCall& call : callsNow) {
        RunGuarded([&] { InvokeEventCall(call); },
                   [&] {
                       // The target may be missing here, since that can be the very failure being
                       // described, so Get() is tested before the path is read. With a target the
                       // label looks like "Canvas: Menu.Show".
                       const Object* target = call.target.Get();
                       if (!target) return fmt::format("event call {}", call.method);
                       auto [component, method] = FindOperation(*target, call.method);
                       return component ? fmt::format("{}: {}.{}", target->GetPath(),
                                                      component->GetTypeName(), call.method)
                                        : target->GetPath();
                   });
    }
    for (const Listener& listener : listenersNow) {
        RunGuarded([&] { listener.call(); }, [] { return std::string("event listener"); });
    }
}

namespace {

bool CallFromJson(const nlohmann::json& j, EventCall* out, const ReferenceResolver* refs,
                  FieldError* error) {
    auto fail = [&](std::string path, std::string message) {
        error->path = std::move(path);
        error->message = std::move(message);
        return false;
    };
    if (!j.is_object()) {
        return fail(
            "", fmt::format("expected {{\"target\", \"method\", \"arg\"}}, got {}", JsonKind(j)));
    }
    // Unknown keys are errors, so a misspelt "args" is reported instead of leaving the call
    // without its argument.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "method" && key != "arg") {
            return fail("." + key, "unknown key (expected target, method, arg)");
        }
    }
    auto target = j.find("target");
    // An object argument may be null, but a call must name its target, so the empty string is
    // refused before the lookup.
    if (target == j.end() || !target->is_string() || target->get<std::string>().empty()) {
        return fail(".target", "a call needs a target object path");
    }
    Object* object = nullptr;
    std::string message;
    if (!detail::FindReferencedObject(target->get<std::string>(), refs, &object, &message)) {
        return fail(".target", message);
    }
    auto method = j.find("method");
    if (method == j.end() || !method->is_string()) {
        return fail(".method", "a call needs a method name");
    }
    EventCall call{Ref<Object>(object), method->get<std::string>(), {}};
    // The operation must be found before the argument is read, because its parameter decides how
    // "arg" is interpreted.
    auto [component, info] = FindOperation(*object, call.method);
    if (!info) return fail(".method", NoOperation(*object, call.method));
    auto arg = j.find("arg");
    // A missing "arg" is treated as null, which suits operations with no parameter and those
    // taking an object or component.
    if (!ArgumentFromJson(*info, arg == j.end() ? nlohmann::json() : *arg, refs, &call.arg,
                          &message)) {
        return fail(".arg", message);
    }
    *out = std::move(call);
    return true;
}

}  // namespace

std::string FieldTraits<EventList>::ToText(const EventList& list) {
    std::vector<std::string> items;
    for (const EventCall& call : list.calls) {
        std::string item =
            fmt::format("{{target: {}, method: {}",
                        text::Quote(detail::ReferenceText(call.target.Get())), call.method);
        // A None argument is left out, and CallFromJson reads the missing key back as null.
        if (call.arg.GetKind() != Argument::Kind::None) item += ", arg: " + call.arg.ToText();
        items.push_back(item + "}");
    }
    return text::Join(items, "[", "]");
}

bool FieldTraits<EventList>::FromText(std::string_view text, EventList* out,
                                      const ReferenceResolver* refs, std::string* error) {
    // Same shape as the JSON form, with bare words allowed: [{target: Canvas, method: Show}].
    std::vector<std::string_view> items;
    if (!text::SplitList(text, &items, error)) return false;
    nlohmann::json calls = nlohmann::json::array();
    for (std::string_view item : items) {
        std::vector<text::Member> members;
        if (!text::SplitMembers(item, &members, error)) return false;
        nlohmann::json call = nlohmann::json::object();
        for (const text::Member& m : members) {
            // Only "arg" keeps its JSON type: 3 stays a number and true a bool, while a bare word
            // such as Sword does not parse and becomes a string. Target and method always become
            // strings, so a method written as 3 is looked up as "3".
            nlohmann::json value = nlohmann::json::parse(m.value, nullptr, false);
            if (value.is_discarded() || m.name != "arg") {
                std::string unquoted;
                if (!text::Unquote(m.value, &unquoted, error)) return false;
                value = unquoted;
            }
            call[std::string(m.name)] = value;
        }
        calls.push_back(call);
    }
    FieldError fieldError;
    if (!FromJson(calls, out, refs, &fieldError)) {
        *error = fieldError.path.empty() ? fieldError.message
                                         : fieldError.path + ": " + fieldError.message;
        return false;
    }
    return true;
}

bool FieldTraits<EventList>::FromJson(const nlohmann::json& j, EventList* out,
                                      const ReferenceResolver* refs, FieldError* error) {
    if (!j.is_array()) {
        detail::Fail(error, fmt::format("expected a list of calls, got {}", JsonKind(j)));
        return false;
    }
    // The calls are built aside and moved in at the end, so one bad call leaves the existing list
    // as it was.
    std::vector<EventCall> calls(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!CallFromJson(j[i], &calls[i], refs, error)) {
            // The index goes in front of the path from CallFromJson: a bad method in the third
            // call gives "[2].method".
            error->path = fmt::format("[{}]{}", i, error->path);
            return false;
        }
    }
    out->calls = std::move(calls);
    return true;
}

}  // namespace engine
