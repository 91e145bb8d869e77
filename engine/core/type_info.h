// What the runtime knows about a registered type: its name, base, which lifecycle hooks it
// overrides, how to create it, and its reflected fields and operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_info.h"
#include "engine/core/hook.h"
#include "engine/core/method_info.h"

namespace engine {

class Component;

enum class TypeKind { Component, Struct, Enum, Asset };

struct EnumValue {
    std::string name;
    int64_t value = 0;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    const TypeInfo* base = nullptr;
    uint32_t hookMask = 0;
    // Components only: builds a fresh instance (default field values).
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<EnumValue> enumValues;  // enums only

    // Search this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const EnumValue* FindEnumValue(std::string_view valueName) const;
    const EnumValue* FindEnumValue(int64_t value) const;

    bool Overrides(Hook h) const { return (hookMask & HookBit(h)) != 0; }
    // True when this type is `other` or derives from it (through `base`).
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            if (t == &other) return true;
        }
        return false;
    }
};

// Where the registry publishes the TypeInfo of a C++ type; read through TypeOf<T>().
template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

// The registered TypeInfo of T. For a component type that was never registered (tests, small
// helpers) a bare one is made on first use: demangled name, hook mask and factory, no fields.
// Defined in engine/core/component_type.h.
template <class T>
const TypeInfo& TypeOf();

}  // namespace engine
