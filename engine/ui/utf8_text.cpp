#include "engine/ui/utf8_text.h"

namespace engine::utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::size_t SequenceLength(std::string_view text, std::size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t want = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
    std::size_t n = 1;
    while (n < want && i + n < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[i + n]))) {
        ++n;
    }
    return n;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
    return count;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) i += SequenceLength(text, i);
    return text.substr(0, i);
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    // Walk forward to find where the last sequence starts, so a lone continuation byte at the
    // end is removed on its own rather than taking a valid character with it.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) last = i;
    text.erase(last);
    return true;
}

}  // namespace engine::utf8
