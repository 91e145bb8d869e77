/*
 * Turns UTF-8 text into placed glyphs, and wraps or shortens text by measuring it. Shape cuts the
 * text into runs of one script, level and face, has ShapeRun fill each with glyphs counted from
 * the run's own left edge, then shifts them into visual order along the line. Wrap and Ellipsize
 * test their candidates by calling Shape, so they compare real shaped widths and not sums of
 * single characters. All shaping goes through the one HarfBuzz buffer the object owns, so one
 * TextShaper must not shape on two threads at once.
 */
#include "frontend/text/text_shaper.h"

#include <algorithm>

namespace frontend {
namespace {

// Raises the given ascent and descent to this face's and never lowers them, so calling it for each
// face of a line ends with the tallest. HarfBuzz gives the descender as a negative number below
// the baseline, hence the sign change.
void Extents(const FontFace& face, float pixelSize, float* ascent, float* descent) {
    hb_font_extents_t e{};
    hb_font_get_h_extents(face.hbFont, &e);
    const float k = pixelSize / static_cast<float>(face.unitsPerEm);
    *ascent = std::max(*ascent, static_cast<float>(e.ascender) * k);
    *descent = std::max(*descent, static_cast<float>(-e.descender) * k);
}

// Chinese and Japanese are written without spaces, so each of their characters is a place where a
// line may end.
bool BreaksAfter(char32_t c) {
    const Script s = ScriptOf(c);
    return s == Script::Han || s == Script::Kana;
}

// Invisible characters that steer shaping (joiners, direction marks, variation selectors): they
// stay with the face in use even when it has no glyph of its own for them.
bool IsFormatCharacter(char32_t c) {
    return c == 0x34F || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

}  // namespace

std::vector<ShapedGlyph> ShapedLine::Glyphs() const {
    std::vector<ShapedGlyph> all;
    for (const ShapedRun& run : runs) all.insert(all.end(), run.glyphs.begin(), run.glyphs.end());
    return all;
}

TextShaper::TextShaper(const FontCatalog& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

// Shape starts from this line, so text drawn wholly in a fallback face is still at least as tall
// as the first face.
ShapedLine TextShaper::EmptyLine(float pixelSize) const {
    ShapedLine line;
    if (!fonts_.Faces().empty()) {
        Extents(*fonts_.Faces().front(), pixelSize, &line.ascent, &line.descent);
    }
    return line;
}

ShapedLine TextShaper::Shape(std::string_view text, float pixelSize) {
    ShapedLine line = EmptyLine(pixelSize);
    line.rtl = ParagraphIsRightToLeft(text);
    if (fonts_.Faces().empty()) return line;

    // Script runs, cut again wherever the fallback chain picks another face. Spaces, marks and
    // punctuation stay with the face in use when it has them; one it lacks (a "·" inside an
    // Arabic word) takes the first face that has it, for that character alone.
    std::vector<ShapedRun> runs;
    // Runs parallel to runs: each push to one needs a push to the other, as VisualOrder answers
    // with indices into both.
    std::vector<int> levels;
    for (const ScriptRun& scriptRun : SplitScriptRuns(text)) {
        size_t n = 0;
        for (size_t i = scriptRun.begin; i < scriptRun.end; i += n) {
            const char32_t c = DecodeAt(text, i, &n);
            // A run grows only while the bytes are adjacent and both level and script match.
            // Matching the face alone would join text that has to be shaped or ordered
            // differently.
            const bool sameRun = !runs.empty() && runs.back().end == i &&
                                 levels.back() == scriptRun.level &&
                                 runs.back().script == scriptRun.script;
            const FontFace* face = nullptr;
            if (sameRun && (runs.back().face->HasGlyph(c) || IsFormatCharacter(c))) {
                face = runs.back().face;
            } else {
                face = fonts_.FaceFor(c);
            }
            if (sameRun && face == runs.back().face) {
                runs.back().end = i + n;
                continue;
            }
            ShapedRun run;
            run.begin = i;
            run.end = i + n;
            run.script = scriptRun.script;
            run.rtl = scriptRun.rtl;
            run.face = face;
            runs.push_back(run);
            levels.push_back(scriptRun.level);
        }
    }
    // Shaping comes before placing because a run's left edge is the sum of the widths to its left.
    for (ShapedRun& run : runs) {
        ShapeRun(text, run, pixelSize);
        Extents(*run.face, pixelSize, &line.ascent, &line.descent);
    }
    float x = 0;
    for (size_t index : VisualOrder(levels)) {
        ShapedRun& run = runs[index];
        run.x = x;
        // ShapeRun counted from zero. With runs 30 and 20 pixels wide, the second run's glyphs all
        // move right by 30.
        for (ShapedGlyph& g : run.glyphs) g.x += x;
        x += run.width;
        line.runs.push_back(std::move(run));
    }
    line.width = x;
    return line;
}

// Shapes bytes begin to end of the text into run.glyphs and sets run.width. Clearing the shared
// buffer first also drops the script and direction left by the previous run.
void TextShaper::ShapeRun(std::string_view text, ShapedRun& run, float pixelSize) {
    hb_buffer_clear_contents(buffer_);
    // The whole line goes in as context so joining forms at run edges come out right; only
    // the run's own characters are shaped.
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()),
                       static_cast<unsigned>(run.begin), static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buffer_, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // A Common run names no script of its own, so the guess below picks one from the text. The
    // guess fills only what is still unset, so the direction and any script set here stay.
    if (run.script != Script::Common) {
        hb_buffer_set_script(buffer_, hb_script_from_string(ScriptTag(run.script), -1));
    }
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(run.face->hbFont, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    // Font units to pixels: with 1000 units per em at 20 pixels, k is 0.02 and an advance of 500
    // becomes 10 pixels.
    const float k = pixelSize / static_cast<float>(run.face->unitsPerEm);
    run.glyphs.clear();
    run.glyphs.reserve(count);
    float x = 0;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        // The offset moves only this glyph, such as a mark over its letter; the pen x goes on by
        // the advance alone. HarfBuzz returns right-to-left runs in visual order too, so x always
        // counts from the left.
        g.x = x + static_cast<float>(pos[i].x_offset) * k;
        g.advance = static_cast<float>(pos[i].x_advance) * k;
        x += g.advance;
        run.glyphs.push_back(g);
    }
    run.width = x;
}

// Returns at least one line, even for empty text, and a trailing newline adds an empty last line.
// A maxWidth of 0 or less breaks only at newlines.
std::vector<std::string> TextShaper::Wrap(std::string_view text, float pixelSize, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // Break opportunities: after each space, and after each CJK character.
        std::string current;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            size_t next = pos;
            size_t n = 0;
            // Collects one piece: everything up to and including the next break opportunity, or
            // the rest of the paragraph.
            while (next < paragraph.size()) {
                const char32_t c = DecodeAt(paragraph, next, &n);
                next += n;
                if (c == U' ' || BreaksAfter(c)) break;
            }
            std::string_view piece = paragraph.substr(pos, next - pos);
            std::string candidate = current + std::string(piece);
            std::string_view trimmed(candidate);
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
            // Trailing spaces are left out of the measurement, so a word that just fits is not
            // pushed down by the space after it. An empty current line takes any piece, which lets
            // an overlong word through.
            if (!current.empty() && maxWidth > 0 && Shape(trimmed, pixelSize).width > maxWidth) {
                while (!current.empty() && current.back() == ' ') current.pop_back();
                lines.push_back(std::move(current));
                current = std::string(piece);
            } else {
                current = std::move(candidate);
            }
            pos = next;
        }
        while (!current.empty() && current.back() == ' ') current.pop_back();
        lines.push_back(std::move(current));
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

std::string TextShaper::Ellipsize(std::string_view line, float pixelSize, float maxWidth) {
    if (Shape(line, pixelSize).width <= maxWidth) return std::string(line);
    constexpr std::string_view kEllipsis = "\u2026";
    std::vector<size_t> ends;  // byte offset after each character
    size_t n = 0;
    for (size_t i = 0; i < line.size(); i += n) {
        DecodeAt(line, i, &n);
        ends.push_back(i + n);
    }
    // Builds the first `characters` characters plus the ellipsis, without spaces before it; 0
    // gives the ellipsis alone.
    const auto cut = [&](size_t characters) {
        std::string shown(line.substr(0, characters == 0 ? 0 : ends[characters - 1]));
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        return shown.append(kEllipsis);
    };
    // The most characters that still fit with the ellipsis; widths grow with the count.
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4, rounding down would test 3
        // forever. For five characters of which three fit, it tries 3, then 4, and stops at 3.
        const size_t mid = (low + high + 1) / 2;
        if (Shape(cut(mid), pixelSize).width <= maxWidth) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return cut(low);
}

}  // namespace frontend
