/*
 * Turns annotated dump text into bytes in one left-to-right pass, choosing by the current
 * character between comment, quoted run, blank and hex pair. Malformed text is reported as a gtest
 * failure, so callers need no error path of their own.
 */
#include "hex_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::nrbf::testing {
namespace {

// Returning 0 after the failure lets parsing go on, while the test is already marked as failed.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    ADD_FAILURE() << "not a hex digit in dump: '" << c << "'";
    return 0;
}

}  // namespace

std::vector<std::uint8_t> ParseHexDump(std::string_view dump) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < dump.size()) {
        const char c = dump[i];
        if (c == '#') {
            while (i < dump.size() && dump[i] != '\n') ++i;
        } else if (c == '"') {
            const std::size_t end = dump.find('"', i + 1);
            EXPECT_NE(end, std::string_view::npos) << "unterminated quote in dump";
            if (end == std::string_view::npos) return bytes;
            // Quoted text is copied as it stands, with no escapes; a '#' inside it is data.
            bytes.insert(bytes.end(), dump.begin() + i + 1, dump.begin() + end);
            i = end + 1;
        } else if (c == ' ' || c == '\n') {
            ++i;
        } else {
            EXPECT_LT(i + 1, dump.size()) << "half a byte at the end of the dump";
            if (i + 1 >= dump.size()) return bytes;
            // High digit first: "DC" gives 13 << 4 | 12 = 220.
            bytes.push_back(static_cast<std::uint8_t>(HexDigit(c) << 4 | HexDigit(dump[i + 1])));
            i += 2;
        }
    }
    return bytes;
}

}  // namespace engine::nrbf::testing
