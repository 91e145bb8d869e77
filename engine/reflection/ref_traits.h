// Ref<Object> and Ref<SomeComponent> fields: written as the target's object path or "null". For
// a component reference the path names the object and the field takes its component of that type.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/reflection/field_traits.h"
#include "engine/reflection/reference_resolver.h"

namespace engine {

namespace detail {
// The object at `text` ("null" and "" give nullptr with no error).
bool FindReferencedObject(std::string_view text, const ReferenceResolver* refs, Object** out,
                          std::string* error);
std::string ReferenceText(const Object* object);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, Object>) {
            return "Ref<Object>";
        } else {
            return "Ref<" + TypeOf<T>().name + ">";
        }
    }
    static std::string ToText(const Ref<T>& ref) {
        T* target = ref.Get();
        if constexpr (std::is_same_v<T, Object>) {
            return detail::ReferenceText(target);
        } else {
            return detail::ReferenceText(target ? &target->GetGameObject() : nullptr);
        }
    }
    static bool FromText(std::string_view text, Ref<T>* out, const ReferenceResolver* refs,
                         std::string* error) {
        Object* object = nullptr;
        if (!detail::FindReferencedObject(text, refs, &object, error)) return false;
        if constexpr (std::is_same_v<T, Object>) {
            *out = Ref<T>(object);
        } else {
            T* component = object ? object->GetComponent<T>() : nullptr;
            if (object && !component) {
                *error = fmt::format("\"{}\" has no {}", text::Trim(text), TypeOf<T>().name);
                return false;
            }
            *out = Ref<T>(component);
        }
        return true;
    }
    static bool FromJson(const nlohmann::json& j, Ref<T>* out, const ReferenceResolver* refs,
                         FieldError* error) {
        return detail::NullableFromJson<FieldTraits>(j, out, refs, error, "an object path");
    }
};

}  // namespace engine
