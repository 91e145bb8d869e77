#pragma once
// The change event of a UI control (toggle, slider, drop-down, input field): the scene's calls
// (an EventList, each with its own fixed argument, as authored) and code listeners that receive
// the new value. Scene data reads and writes it exactly as an EventList.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/events.h"
#include "engine/reflection/event_list.h"

namespace engine {

template <class T>
class ValueEvent {
  public:
    using Token = typename StaticEvent<T>::Token;

    explicit ValueEvent(std::string name = "onValueChanged") : listeners_(std::move(name)) {}

    // Scene calls; code may also add listeners here that do not need the value.
    EventList sceneCalls;

    Token AddListener(std::function<void(T)> listener) {
        return listeners_.Add(std::move(listener));
    }
    void RemoveListener(Token token) { listeners_.Remove(token); }
    void RemoveAllListeners() {
        listeners_.Clear();
        sceneCalls.RemoveAllListeners();
    }

    // Scene calls first, then code listeners, each in the error boundary.
    void Invoke(const T& value) {
        sceneCalls.Invoke();
        listeners_.Raise(value);
    }

  private:
    StaticEvent<T> listeners_;
};

template <class T>
struct FieldTraits<ValueEvent<T>> {
    using Inner = FieldTraits<EventList>;
    static std::string TypeName() { return Inner::TypeName(); }
    static std::string ToText(const ValueEvent<T>& e) { return Inner::ToText(e.sceneCalls); }
    static bool FromText(std::string_view text, ValueEvent<T>* out, const ReferenceResolver* refs,
                         std::string* error) {
        return Inner::FromText(text, &out->sceneCalls, refs, error);
    }
    static bool FromJson(const nlohmann::json& j, ValueEvent<T>* out, const ReferenceResolver* refs,
                         FieldError* error) {
        return Inner::FromJson(j, &out->sceneCalls, refs, error);
    }
};

}  // namespace engine
