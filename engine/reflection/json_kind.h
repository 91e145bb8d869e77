// Short names of JSON value kinds for messages about data that has the wrong shape.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

// "a number", "a string", "an object", ...
std::string_view JsonKind(const nlohmann::json& value);

}  // namespace engine
