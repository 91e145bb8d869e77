// A scene-bound list of calls that its owner raises (a button's onClick, an animation event): each
// call names a target object and an operation found on that object's components through the
// registry, with at most one argument. Code adds plain listeners beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflection/argument.h"
#include "engine/reflection/field_traits.h"

namespace engine {

class Object;

struct EventCall {
    Ref<Object> target;
    std::string method;
    Argument arg;
};

class EventList {
  public:
    using ListenerId = uint64_t;

    std::vector<EventCall> calls;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.size(); }

    // The scene calls in order, then the code listeners, each in the error boundary: a failing
    // call is logged with its target and operation, and the rest still run. Works on a snapshot,
    // so a call may change the list.
    void Invoke() const;

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

// Runs one call now, outside any boundary: throws SetupError when the target is gone, has no such
// operation, or the argument does not fit.
void InvokeEventCall(const EventCall& call);

// Scene data: [ {"target": "Canvas", "method": "ShowMenu", "arg": 3} ]. The operation must exist
// on one of the target's components and the argument must fit it. Code listeners are kept.
template <>
struct FieldTraits<EventList> {
    static std::string TypeName() { return "EventList"; }
    static std::string ToText(const EventList& list);
    static bool FromText(std::string_view text, EventList* out, const ReferenceResolver* refs,
                         std::string* error);
    static bool FromJson(const nlohmann::json& j, EventList* out, const ReferenceResolver* refs,
                         FieldError* error);
};

}  // namespace engine
