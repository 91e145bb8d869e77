#pragma once

#include <cstdint>
#include <vector>

#include "engine/nrbf/record.h"

namespace engine::nrbf {

// The bytes .NET's BinaryFormatter produces when it serializes one object of a [Serializable]
// class with these fields: header, library, class with members and types, values, end.
// String members are written as separate objects each time, never as references to an earlier
// equal string.
std::vector<std::uint8_t> Write(const ClassRecord& record);

}  // namespace engine::nrbf
