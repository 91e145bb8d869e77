// One reflected operation of a registered type: no argument or one of int, float, bool, string,
// enum, object or component reference. Event lists, UI buttons and automation call through it.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Argument;
class Component;
struct TypeInfo;

enum class ParameterKind { None, Int, Float, Bool, String, Enum, Object, Component };

struct MethodInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
    ParameterKind parameter = ParameterKind::None;
    const TypeInfo* parameterType = nullptr;  // the enum or component type, when it is one
    // The instance pointer is a Component* for component types. Throws SetupError when the
    // argument does not fit the parameter.
    std::function<void(void*, const Argument&)> invoke;

    void Invoke(void* instance, const Argument& argument) const { invoke(instance, argument); }
    // For components: passes the Component part of a derived pointer.
    void Invoke(Component* component, const Argument& argument) const {
        invoke(static_cast<void*>(component), argument);
    }
};

}  // namespace engine
