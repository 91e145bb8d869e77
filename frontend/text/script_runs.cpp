/*
 * Splits UTF-8 text into runs of one script and works out their order on screen. SplitScriptRuns
 * first finds the paragraph's direction, then decodes and classifies one code point at a time,
 * either growing the last run or starting a new one. The levels it assigns are 0 for left-to-right
 * text, 1 for right-to-left, and 2 for left-to-right text or numbers nested in right-to-left.
 * VisualOrder takes such levels and returns indices, leaving the runs untouched.
 */
#include "frontend/text/script_runs.h"

#include <algorithm>

#include "engine/ui/utf8_text.h"

namespace frontend {
namespace {

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool IsDigit(char32_t c) {
    return In(c, U'0', U'9');
}

}  // namespace

Script ScriptOf(char32_t c) {
    if (In(c, U'A', U'Z') || In(c, U'a', U'z') || In(c, 0xC0, 0x24F) || In(c, 0x1E00, 0x1EFF)) {
        // The multiplication and division signs lie inside the Latin ranges but belong to no
        // script.
        return c == 0xD7 || c == 0xF7 ? Script::Common : Script::Latin;
    }
    if (In(c, 0x370, 0x3FF) || In(c, 0x1F00, 0x1FFF)) return Script::Greek;
    if (In(c, 0x400, 0x52F)) return Script::Cyrillic;
    if (In(c, 0x591, 0x5F4) || In(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
    // The Arabic-Indic digits, comma, semicolon, question mark and tatweel are left out and end up
    // as Common, so they do not start a run of their own after other text.
    if ((In(c, 0x600, 0x6FF) && !In(c, 0x660, 0x669) && c != 0x60C && c != 0x61B && c != 0x61F &&
         c != 0x640) ||
        In(c, 0x750, 0x77F) || In(c, 0x8A0, 0x8FF) || In(c, 0xFB50, 0xFDFF) ||
        In(c, 0xFE70, 0xFEFF)) {
        return Script::Arabic;
    }
    // The two danda marks are shared by several Indic scripts, so they stay Common.
    if (In(c, 0x900, 0x97F) && c != 0x964 && c != 0x965) return Script::Devanagari;
    if (In(c, 0xA8E0, 0xA8FF)) return Script::Devanagari;
    if (In(c, 0xE01, 0xE5B)) return Script::Thai;
    if (In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) {
        return Script::Kana;
    }
    if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xAC00, 0xD7AF)) {
        return Script::Hangul;
    }
    if (In(c, 0x2E80, 0x2FDF) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
        In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x2FA1F)) {
        return Script::Han;
    }
    return Script::Common;
}

bool IsRightToLeft(Script script) {
    return script == Script::Arabic || script == Script::Hebrew;
}

const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Common:
            return "Zyyy";
        case Script::Latin:
            return "Latn";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Greek:
            return "Grek";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Devanagari:
            return "Deva";
        case Script::Thai:
            return "Thai";
        case Script::Han:
            return "Hani";
        case Script::Hangul:
            return "Hang";
        case Script::Kana:
            return "Kana";
    }
    return "Zyyy";
}

char32_t DecodeAt(std::string_view text, size_t i, size_t* length) {
    // The length is stored before any return because the callers' loops advance by it, even past
    // damaged bytes.
    const size_t n = engine::utf8::SequenceLength(text, i);
    *length = n;
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (n == 1) return b0 < 0x80 ? b0 : 0xFFFD;
    const size_t expected = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
    if (n != expected) return 0xFFFD;  // cut short by the end of the text
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    char32_t c = b0 & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
    }
    return c;
}

bool ParagraphIsRightToLeft(std::string_view text) {
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        const Script s = ScriptOf(DecodeAt(text, i, &n));
        // Digits, spaces and punctuation are Common and do not decide; text with nothing else
        // counts as left to right.
        if (s != Script::Common) return IsRightToLeft(s);
    }
    return false;
}

std::vector<ScriptRun> SplitScriptRuns(std::string_view text) {
    const bool paragraphRtl = ParagraphIsRightToLeft(text);
    std::vector<ScriptRun> runs;
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += n) {
        const char32_t c = DecodeAt(text, i, &n);
        Script s = ScriptOf(c);
        ScriptRun* current = runs.empty() ? nullptr : &runs.back();
        // Numbers after right-to-left text keep their own left-to-right order.
        const bool numberInRtl = IsDigit(c) && current && current->rtl;
        // Common, left to right and level 2 together occur only in runs begun by the digit branch
        // below. Since Common characters also extend the current run, 12.50 after Hebrew stays in
        // one piece.
        const bool continuesNumber = IsDigit(c) && current && current->script == Script::Common &&
                                     !current->rtl && current->level == 2;
        if (numberInRtl) {
            runs.push_back({i, i + n, Script::Common, false, 2});
            continue;
        }
        if (s == Script::Common || continuesNumber) {
            if (current) {
                current->end = i + n;
            } else {
                runs.push_back({i, i + n, Script::Common, paragraphRtl, paragraphRtl ? 1 : 0});
            }
            continue;
        }
        const bool rtl = IsRightToLeft(s);
        // Only the very first run is converted, and its direction and level are set anew because
        // they were provisional. In "(abc" the bracket opens a Common run, and the letter a turns
        // it into a Latin run of two bytes.
        if (current && current->script == Script::Common && current->begin == 0 &&
            runs.size() == 1) {
            // Leading spaces and punctuation take the script of the first word.
            current->script = s;
            current->rtl = rtl;
            current->level = rtl ? 1 : (paragraphRtl ? 2 : 0);
            current->end = i + n;
            continue;
        }
        // Spaces between words have already joined the run, so "ab cd" continues here as one run.
        if (current && current->script == s) {
            current->end = i + n;
            continue;
        }
        runs.push_back({i, i + n, s, rtl, rtl ? 1 : (paragraphRtl ? 2 : 0)});
    }
    return runs;
}

std::vector<size_t> VisualOrder(const std::vector<int>& levels) {
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (levels.empty()) return order;
    const int highest = *std::max_element(levels.begin(), levels.end());
    // Starting above the highest level means that without an odd level the loop below does not
    // run, and levels 0, 2 keep their order.
    int lowestOdd = highest + 1;
    for (int l : levels) {
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    }
    // Levels 1, 2, 2 show the nesting: the pass for 2 gives 0, 2, 1, and the pass for 1 reverses
    // it all to 1, 2, 0. The two inner runs are reversed twice and so read left to right again.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            // Levels are looked up through order, since earlier passes may have moved the entries.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    }
    return order;
}

}  // namespace frontend
