/*
 * Derives a value's type from its variant index and supplies the type names used in error
 * messages.
 */
#include "engine/nrbf/record.h"

namespace engine::nrbf {

MemberType TypeOf(const Value& value) {
    return static_cast<MemberType>(value.index());
}

std::string_view TypeName(MemberType type) {
    switch (type) {
        case MemberType::Boolean:
            return "Boolean";
        case MemberType::Int32:
            return "Int32";
        case MemberType::Single:
            return "Single";
        case MemberType::Double:
            return "Double";
        case MemberType::String:
            return "String";
    }
    // Reached only when the number matches no enumerator.
    return "unknown";
}

}  // namespace engine::nrbf
