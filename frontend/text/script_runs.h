// Splits a line of text into runs of one script each, with the direction and bidi level each
// run is laid out with. Spaces, punctuation and marks (Common) join the run around them;
// digits inside right-to-left text form their own left-to-right run, as numbers read in Arabic
// and Hebrew. Offsets are bytes into the UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace frontend {

enum class Script {
    Common,
    Latin,
    Cyrillic,
    Greek,
    Arabic,
    Hebrew,
    Devanagari,
    Thai,
    Han,
    Hangul,
    Kana
};

Script ScriptOf(char32_t codePoint);
bool IsRightToLeft(Script script);
// ISO 15924 tag, as HarfBuzz and SDL_ttf take it ("Arab", "Deva", ...).
const char* ScriptTag(Script script);

// The code point starting at text[i]; a damaged sequence reads as U+FFFD of its length.
char32_t DecodeAt(std::string_view text, size_t i, size_t* length);

struct ScriptRun {
    size_t begin = 0;
    size_t end = 0;
    Script script = Script::Common;
    bool rtl = false;
    int level = 0;  // even: left to right, odd: right to left; higher levels nest inside lower
    bool operator==(const ScriptRun&) const = default;
};

// True when the first character with a direction of its own is right to left.
bool ParagraphIsRightToLeft(std::string_view text);

// Logical order. Text without any strong character is one Common run.
std::vector<ScriptRun> SplitScriptRuns(std::string_view text);

// Indices of `runs` left to right on screen: every maximal sequence at a level L or above is
// reversed, from the highest level down to the lowest odd one.
std::vector<size_t> VisualOrder(const std::vector<int>& levels);

}  // namespace frontend
