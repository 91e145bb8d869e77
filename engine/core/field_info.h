// One reflected field (or property) of a registered type: read and written as text, and set from
// scene JSON while loading. Every setter leaves the field unchanged when the value is invalid.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Component;
class ReferenceResolver;
struct TypeInfo;

// Where below the field a value went wrong ("[2].speed"; empty for the field itself) and why.
struct FieldError {
    std::string path;
    std::string message;
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages and tools: "float", "Ref<Image>", "List<int>"
    const TypeInfo* owner = nullptr;
    // The instance pointer is a Component* for component types and the struct itself otherwise.
    std::function<std::string(const void*)> getText;
    std::function<bool(void*, std::string_view, const ReferenceResolver*, std::string*)> setText;
    std::function<bool(void*, const nlohmann::json&, const ReferenceResolver*, FieldError*)>
        setJson;

    std::string GetText(const void* instance) const { return getText(instance); }
    // refs resolves object and asset paths; without one only "null" can be set on references.
    bool SetText(void* instance, std::string_view text, const ReferenceResolver* refs = nullptr,
                 std::string* error = nullptr) const;
    bool SetJson(void* instance, const nlohmann::json& value, const ReferenceResolver* refs,
                 FieldError* error) const;

    // Components go through these, so a derived component pointer is passed as its Component
    // part (a plain void* conversion would not be).
    std::string GetText(const Component* component) const {
        return GetText(static_cast<const void*>(component));
    }
    bool SetText(Component* component, std::string_view text,
                 const ReferenceResolver* refs = nullptr, std::string* error = nullptr) const {
        return SetText(static_cast<void*>(component), text, refs, error);
    }
    bool SetJson(Component* component, const nlohmann::json& value, const ReferenceResolver* refs,
                 FieldError* error) const {
        return SetJson(static_cast<void*>(component), value, refs, error);
    }
};

}  // namespace engine
