/*
 * Converts between object paths and objects for reference fields, leaving the search itself to the
 * resolver.
 */
#include "engine/reflection/ref_traits.h"

namespace engine::detail {

bool FindReferencedObject(std::string_view text, const ReferenceResolver* refs, Object** out,
                          std::string* error) {
    std::string_view path = text::Trim(text);
    // Tested before the resolver, so clearing a reference works without one.
    if (path.empty() || path == "null") {
        *out = nullptr;
        return true;
    }
    if (!refs) {
        *error = fmt::format("cannot look up \"{}\" here", path);
        return false;
    }
    Object* object = refs->FindObject(path, error);
    // FindObject has already set *error.
    if (!object) return false;
    *out = object;
    return true;
}

std::string ReferenceText(const Object* object) {
    return object ? object->GetPath() : "null";
}

}  // namespace engine::detail
