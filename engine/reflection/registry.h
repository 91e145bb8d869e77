// The process-wide table of reflected types, filled once at start-up by the modules'
// registration functions (RegisterEngineTypes, the game's RegisterAllTypes). Scene loading,
// event lists, UI buttons and automation look types up here by name.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class Registry {
  public:
    static Registry& Get();

    const TypeInfo* Find(std::string_view name) const;
    // Registered types in registration order.
    const std::deque<TypeInfo>& Types() const { return types_; }

    // The entry for `name`, new or existing; *created tells which. Used by the Register*
    // functions below; the address stays valid for the life of the process.
    TypeInfo& Entry(std::string_view name, bool* created);

  private:
    Registry();

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::deque<TypeInfo> types_;
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
};

namespace detail {

// Checks that `name` is free or already belongs to T. Returns the entry to fill, or nullptr when
// T is registered already (registration is idempotent) or the name is taken by another type.
template <class T>
TypeInfo* BeginRegistration(std::string_view name, TypeKind kind) {
    bool created = false;
    TypeInfo& entry = Registry::Get().Entry(name, &created);
    if (created) {
        entry.kind = kind;
        TypeSlot<T>::info = &entry;
        return &entry;
    }
    if (TypeSlot<T>::info != &entry) {
        LogError("type name \"{}\" is registered twice for different types; keeping the first",
                 name);
    }
    return nullptr;
}

template <class T>
void RunReflect(TypeInfo& entry) {
    if constexpr (requires(TypeBuilder<T> & builder) { T::Reflect(builder); }) {
        TypeBuilder<T> builder(entry);
        T::Reflect(builder);
    }
}

}  // namespace detail

// A component type under its scene-file name. Base must be Component or a registered component
// type; its fields and operations are inherited.
template <class T, class Base = Component>
const TypeInfo& RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>,
                  "RegisterComponent<T, Base>: T must derive from Base, a Component");
    Registry& registry = Registry::Get();  // registers Component itself on first use
    const TypeInfo* base = &TypeOf<Base>();
    if (registry.Find(base->name) != base) {
        LogError("{} is registered before its base {}; register the base first", name, base->name);
        base = &TypeOf<Component>();
    }
    TypeInfo* entry = detail::BeginRegistration<T>(name, TypeKind::Component);
    if (!entry) return TypeOf<T>();
    DescribeComponentType<T>(*entry);
    entry->base = base;
    detail::RunReflect<T>(*entry);
    return *entry;
}

// A plain data type used as a field by value or as a data asset ("type" in its file).
template <class T>
const TypeInfo& RegisterStruct(std::string_view name) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "registered structs are copied while loading");
    TypeInfo* entry = detail::BeginRegistration<T>(name, TypeKind::Struct);
    if (!entry) return TypeOf<T>();
    detail::RunReflect<T>(*entry);
    return *entry;
}

// An enumeration with the names scene data and text use for its values.
template <class E>
const TypeInfo& RegisterEnum(std::string_view name,
                             std::initializer_list<std::pair<std::string_view, int64_t>> values) {
    static_assert(std::is_enum_v<E>);
    TypeInfo* entry = detail::BeginRegistration<E>(name, TypeKind::Enum);
    if (!entry) return TypeOf<E>();
    for (const auto& [valueName, value] : values) {
        entry->enumValues.push_back({std::string(valueName), value});
    }
    return *entry;
}

// An asset type (prefabs, clips, sprites), so messages and tools can name it.
template <class T>
const TypeInfo& RegisterAsset(std::string_view name) {
    TypeInfo* entry = detail::BeginRegistration<T>(name, TypeKind::Asset);
    return entry ? *entry : TypeOf<T>();
}

}  // namespace engine
