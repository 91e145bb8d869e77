// A reflected field of a registered type.
#pragma once

#include <string>

namespace engine {

struct TypeInfo;

struct FieldInfo {
    std::string name;
    const TypeInfo* owner = nullptr;
};

}  // namespace engine
