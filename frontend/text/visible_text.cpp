/*
 * Copies text one decoded character at a time and leaves out control codes, so "a\r\tb" comes out
 * as "a b", while other characters keep their original bytes.
 */
#include "frontend/text/visible_text.h"

#include "frontend/text/script_runs.h"

namespace frontend {

std::string VisibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += n) {
        const char32_t c = DecodeAt(text, i, &n);
        if (c == U'\n') {
            shown += '\n';
        } else if (c == U'\t') {
            shown += ' ';
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            continue;
        } else {
            shown.append(text.substr(i, n));
        }
    }
    return shown;
}

}  // namespace frontend
