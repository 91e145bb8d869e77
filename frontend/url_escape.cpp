/*
 * Builds mailto addresses out of free text: PercentEscape works byte by byte, and MailtoAddress
 * escapes both parts before joining them, so only its own '?', '&' and '=' stay raw.
 */
#include "frontend/url_escape.h"

namespace frontend {

std::string PercentEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char may be signed, and a negative value would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High nibble first: '&' is 0x26 and becomes %26.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string MailtoAddress(std::string_view subject, std::string_view body) {
    return "mailto:?subject=" + PercentEscape(subject) + "&body=" + PercentEscape(body);
}

}  // namespace frontend
