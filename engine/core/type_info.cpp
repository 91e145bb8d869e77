/*
 * Finds reflected fields, methods and enum values by linear search and returns pointers into the
 * TypeInfo's own vectors, which hold only while those vectors are unchanged.
 */
#include "engine/core/type_info.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

const EnumValue* TypeInfo::FindEnumValue(std::string_view valueName) const {
    for (const EnumValue& v : enumValues) {
        if (v.name == valueName) return &v;
    }
    return nullptr;
}

const EnumValue* TypeInfo::FindEnumValue(int64_t value) const {
    // If several names share a value, the first listed wins.
    for (const EnumValue& v : enumValues) {
        if (v.value == value) return &v;
    }
    return nullptr;
}

}  // namespace engine
