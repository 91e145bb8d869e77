/*
 * Decodes one sequence at a time: the lead byte sets the length and the smallest code point
 * allowed, and the first bad sequence ends the scan. Empty text passes.
 */
#include "engine/nrbf/utf8.h"

#include <cstdint>

namespace engine::nrbf {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07u;
            smallest = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
            return false;
        }
        // Must come before the loop, which reads text[i + k] without a bounds check.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = codePoint << 6 | (next & 0x3Fu);
        }
        // Catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence needs.
        if (codePoint < smallest || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace engine::nrbf
