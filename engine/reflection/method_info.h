// A reflected public operation of a registered type.
#pragma once

#include <string>

namespace engine {

struct TypeInfo;

struct MethodInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
};

}  // namespace engine
