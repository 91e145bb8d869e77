/*
 * Formats the message At throws, such as "index 3 out of range (size 3)".
 */
#include "engine/core/ref.h"

#include <fmt/format.h>

namespace engine {

std::string OutOfRangeMessage(long index, size_t size) {
    return fmt::format("index {} out of range (size {})", index, size);
}

}  // namespace engine
