/*
 * Maps a JSON value's type tag to a phrase, article included where needed, that fits after "got"
 * in an error message. The views refer to string literals, so they stay valid indefinitely.
 */
#include "engine/reflection/json_kind.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string_view JsonKind(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        // The three storage forms of a number read alike.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // Reached by binary and discarded values.
        default:
            return "an unsupported value";
    }
}

}  // namespace engine
