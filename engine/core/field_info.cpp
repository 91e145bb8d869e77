/*
 * Forwards text and JSON writes to the field's stored setter, swapping a null error pointer for a
 * local one so that setters always get somewhere to write.
 */
#include "engine/core/field_info.h"

namespace engine {

bool FieldInfo::SetText(void* instance, std::string_view text, const ReferenceResolver* refs,
                        std::string* error) const {
    std::string ignored;
    return setText(instance, text, refs, error ? error : &ignored);
}

bool FieldInfo::SetJson(void* instance, const nlohmann::json& value, const ReferenceResolver* refs,
                        FieldError* error) const {
    FieldError ignored;
    return setJson(instance, value, refs, error ? error : &ignored);
}

}  // namespace engine
