#pragma once

#include <cstdint>
#include <span>

#include "engine/nrbf/record.h"

namespace engine::nrbf {

// Reads a stream that holds exactly one object of a class whose members are Boolean, Int32,
// Single, Double or String, as Write or .NET's BinaryFormatter lays it out. Any library name,
// member order and object ids are accepted. Anything else (truncated or trailing data, other
// record kinds or member types, lengths beyond the data, invalid UTF-8) fails with a reason that
// names the byte offset. Memory use is bounded by the size of the input.
Result<ClassRecord> Read(std::span<const std::uint8_t> bytes);

}  // namespace engine::nrbf
