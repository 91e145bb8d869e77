// How an Argument becomes the parameter of a reflected operation. The kinds a parameter may have
// are the ones scene data can write: int, float, bool, string, enum, object or component.
#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/method_info.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/reflection/argument.h"

namespace engine {

// Kind and Type describe the parameter, and From converts an argument at the call, throwing
// SetupError when it does not fit. Type is non-null for enums and components, the two kinds whose
// parameterType argument.cpp dereferences.
template <class A>
struct ArgumentTraits;  // no traits: this type cannot be an operation's parameter

namespace detail {
// Not a template, so its body can stay in argument.cpp; every enum specialization shares it.
int64_t EnumArgument(const TypeInfo& type, const Argument& argument);
}

// bool is an integral type too, but it has its own specialization below, which takes only a Bool
// argument. Whole floats are accepted through AsInt, so 3.0 arrives as 3.
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct ArgumentTraits<I> {
    static ParameterKind Kind() { return ParameterKind::Int; }
    static const TypeInfo* Type() { return nullptr; }
    static I From(const Argument& a) {
        int64_t v = a.AsInt();
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            throw SetupError(fmt::format("argument {} is out of range", v));
        }
        return static_cast<I>(v);
    }
};

// Whole-number arguments are accepted as well. For float, the cast rounds the stored double to the
// nearest value float can hold.
template <class F>
requires std::is_floating_point_v<F>
struct ArgumentTraits<F> {
    static ParameterKind Kind() { return ParameterKind::Float; }
    static const TypeInfo* Type() { return nullptr; }
    static F From(const Argument& a) { return static_cast<F>(a.AsFloat()); }
};

template <>
struct ArgumentTraits<bool> {
    static ParameterKind Kind() { return ParameterKind::Bool; }
    static const TypeInfo* Type() { return nullptr; }
    static bool From(const Argument& a) { return a.AsBool(); }
};

template <>
struct ArgumentTraits<std::string> {
    static ParameterKind Kind() { return ParameterKind::String; }
    static const TypeInfo* Type() { return nullptr; }
    static std::string From(const Argument& a) { return a.AsString(); }
};

// The argument may hold a value name or a number; EnumArgument lets only registered values
// through, so the cast yields a known enumerator.
template <class E>
requires std::is_enum_v<E>
struct ArgumentTraits<E> {
    static ParameterKind Kind() { return ParameterKind::Enum; }
    static const TypeInfo* Type() { return &TypeOf<E>(); }
    static E From(const Argument& a) {
        return static_cast<E>(detail::EnumArgument(TypeOf<E>(), a));
    }
};

// A parameter of type Object* receives the object itself, and any other pointer receives that
// component of the object. The assertion turns other pointer types into a readable compile error.
template <class T>
struct ArgumentTraits<T*> {
    static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>,
                  "pointer parameters must be objects or components");
    static ParameterKind Kind() {
        return std::is_same_v<T, Object> ? ParameterKind::Object : ParameterKind::Component;
    }
    static const TypeInfo* Type() {
        if constexpr (std::is_same_v<T, Object>) {
            return nullptr;
        } else {
            return &TypeOf<T>();
        }
    }
    static T* From(const Argument& a) {
        Object* object = a.AsObject();
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            // A null argument is passed on as a null pointer, so the operation must be ready for
            // one. An object without the component is an error instead.
            if (!object) return nullptr;
            T* component = object->GetComponent<T>();
            if (!component) {
                throw SetupError(
                    fmt::format("\"{}\" has no {}", object->GetPath(), TypeOf<T>().name));
            }
            return component;
        }
    }
};

// Everything is left to the pointer form, so a Ref parameter follows the same rules, including
// null.
template <class T>
struct ArgumentTraits<Ref<T>> {
    static ParameterKind Kind() { return ArgumentTraits<T*>::Kind(); }
    static const TypeInfo* Type() { return ArgumentTraits<T*>::Type(); }
    static Ref<T> From(const Argument& a) { return Ref<T>(ArgumentTraits<T*>::From(a)); }
};

}  // namespace engine
