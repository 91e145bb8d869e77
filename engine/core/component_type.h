// Derives a component class's TypeInfo pieces from the class itself: which hooks it overrides
// (a hook counts as overridden when `&T::Hook` is not Component's own member) and its factory.
// The registry uses these when a type is registered; TypeOf<T>() falls back to them for
// component types nobody registered.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

namespace detail {
// A hook that cannot be named from outside (private override, overload set) is assumed to be
// overridden: visiting it costs a call, missing it would be a bug.
#define DUNMARROW_HOOK_BIT(hook)                                                         \
    if constexpr (requires { &T::hook; }) {                                              \
        if constexpr (!std::is_same_v<decltype(&T::hook), decltype(&Component::hook)>) { \
            mask |= HookBit(Hook::hook);                                                 \
        }                                                                                \
    } else {                                                                             \
        mask |= HookBit(Hook::hook);                                                     \
    }

template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    DUNMARROW_HOOK_BIT(Awake)
    DUNMARROW_HOOK_BIT(OnEnable)
    DUNMARROW_HOOK_BIT(OnDisable)
    DUNMARROW_HOOK_BIT(Start)
    DUNMARROW_HOOK_BIT(Update)
    DUNMARROW_HOOK_BIT(FixedUpdate)
    DUNMARROW_HOOK_BIT(LateUpdate)
    DUNMARROW_HOOK_BIT(OnGUI)
    DUNMARROW_HOOK_BIT(OnDestroy)
    DUNMARROW_HOOK_BIT(OnTriggerEnter)
    DUNMARROW_HOOK_BIT(OnTriggerExit)
    DUNMARROW_HOOK_BIT(OnCollisionEnter)
    DUNMARROW_HOOK_BIT(OnCollisionExit)
    return mask;
}
#undef DUNMARROW_HOOK_BIT
}  // namespace detail

template <class T>
constexpr uint32_t ComputeHookMask() {
    static_assert(std::is_base_of_v<Component, T>);
    return detail::HookMaskOf<T>();
}

// Fills kind, hook mask and factory of a component type's TypeInfo.
template <class T>
void DescribeComponentType(TypeInfo& info) {
    info.kind = TypeKind::Component;
    info.hookMask = ComputeHookMask<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
}

template <class T>
const TypeInfo& TypeOf() {
    if (const TypeInfo* registered = TypeSlot<T>::info) return *registered;
    static const TypeInfo bare = [] {
        TypeInfo info;
        info.name = DemangledTypeName(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) DescribeComponentType<T>(info);
        return info;
    }();
    if (!TypeSlot<T>::info) TypeSlot<T>::info = &bare;
    return *TypeSlot<T>::info;
}

}  // namespace engine
