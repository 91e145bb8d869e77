#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf::testing {

// Bytes from an annotated dump: two-digit hex bytes and "quoted ASCII" runs; '#' starts a comment
// that runs to the end of the line.
std::vector<std::uint8_t> ParseHexDump(std::string_view dump);

}  // namespace engine::nrbf::testing
