/*
 * Follows text from the choice of font through shaping to pixels, using the fonts installed on the
 * machine. The catalogue holds the faces in order of preference, the shaper splits a line into
 * runs of one face and direction and places their glyphs, and the rasterizer turns shaped text
 * into a coverage bitmap with a caret position. Most expectations are about order, byte ranges and
 * widths measured with the same shaper, not stored pictures. The fixture's tests share one
 * catalogue, which has to exist before a shaper is built on it and outlive it.
 */
#include "frontend/text/text_shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "frontend/text/text_rasterizer.h"

namespace frontend {
namespace {

// The catalogue is made once per suite and the shaper anew for each test. FontFallbackTest
// inherits the setup and runs it again for its own suite, so the pointer is cleared after the
// delete and then set afresh.
class TextShaperTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = new FontCatalog(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontCatalog* fonts;
    TextShaper shaper{*fonts};
};

FontCatalog* TextShaperTest::fonts = nullptr;

TEST_F(TextShaperTest, EveryFamilyOfTheChainIsInstalled) {
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(fonts->Missing().empty()) << fonts->Missing().front();
    // The last resort stands at the end, so it is tried after the other families.
    EXPECT_EQ(fonts->Faces().back()->family, "DejaVu Sans");
}

TEST_F(TextShaperTest, ArabicIsLaidOutRightToLeft) {
    const std::string text = "مرحبا";  // five letters, logical order: meem first
    const ShapedLine line = shaper.Shape(text, 32);
    EXPECT_TRUE(line.rtl);
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_EQ(line.runs[0].face->family, "Noto Sans Arabic");
    const std::vector<ShapedGlyph> glyphs = line.Glyphs();
    // Not five, because a font may join letters into one glyph.
    ASSERT_GE(glyphs.size(), 2u);
    // A cluster is the byte offset of the character a glyph came from, so cluster 0 is the meem,
    // which is read first and must stand furthest right.
    const auto first = std::find_if(glyphs.begin(), glyphs.end(),
                                    [](const ShapedGlyph& g) { return g.cluster == 0; });
    ASSERT_NE(first, glyphs.end());
    for (const ShapedGlyph& g : glyphs) {
        if (g.cluster != 0) {
            EXPECT_LT(g.x, first->x) << "cluster " << g.cluster;
        }
    }
    // Clusters fall from left to right.
    for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_LT(glyphs[i].cluster, glyphs[i - 1].cluster);
}

TEST_F(TextShaperTest, DevanagariConjunctIsOneCluster) {
    const std::string text = "क्ष";  // ka, virama, ssa
    const ShapedLine line = shaper.Shape(text, 32);
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_EQ(line.runs[0].face->family, "Noto Sans Devanagari");
    const std::vector<ShapedGlyph> glyphs = line.Glyphs();
    std::set<std::uint32_t> clusters;
    for (const ShapedGlyph& g : glyphs) clusters.insert(g.cluster);
    // Three characters of three bytes each share one cluster, so a caret or a cut cannot fall
    // between them.
    EXPECT_EQ(clusters.size(), 1u);
    EXPECT_EQ(glyphs.size(), 1u) << "k.ssa is a ligature in Noto Sans Devanagari";
}

TEST_F(TextShaperTest, MixedLineRunsAreOrderedByDirection) {
    const std::string text = "Play مرحبا 123";
    const ShapedLine line = shaper.Shape(text, 24);
    // In logical order the levels are 0, 1 and 2, which puts the number to the left of the Arabic
    // word although it is typed after it.
    ASSERT_EQ(line.runs.size(), 3u);
    // Visual order: the Latin word, the number, then the Arabic word at the right.
    EXPECT_EQ(text.substr(line.runs[0].begin, line.runs[0].end - line.runs[0].begin), "Play ");
    EXPECT_EQ(text.substr(line.runs[1].begin, line.runs[1].end - line.runs[1].begin), "123");
    EXPECT_TRUE(line.runs[2].rtl);
    // Each run starts where the one before it ends, so an error in a width would show as a gap or
    // an overlap.
    for (size_t i = 1; i < line.runs.size(); ++i) {
        EXPECT_FLOAT_EQ(line.runs[i].x, line.runs[i - 1].x + line.runs[i - 1].width);
    }
    EXPECT_FLOAT_EQ(line.width, line.runs[2].x + line.runs[2].width);
}

struct FallbackCase {
    const char* name;
    std::string text;
    const char* family;
};

class FontFallbackTest : public TextShaperTest,
                         public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FontFallbackTest, EachCharacterTakesTheFirstFontThatHasIt) {
    const ShapedLine line = shaper.Shape(GetParam().text, 20);
    ASSERT_FALSE(line.runs.empty());
    // Every run must use the expected face, so a word that was partly drawn from another font
    // fails too.
    for (const ShapedRun& run : line.runs) EXPECT_EQ(run.face->family, GetParam().family);
    // Glyph 0 is what a font draws for a character it does not have, usually a box.
    for (const ShapedGlyph& g : line.Glyphs()) EXPECT_NE(g.glyph, 0u) << "missing glyph";
}

// Japanese and Korean expect the same face as Chinese, because it is the first in the chain that
// has their characters.
INSTANTIATE_TEST_SUITE_P(Scripts, FontFallbackTest,
                         ::testing::Values(FallbackCase{"Latin", "Settings", "Noto Sans"},
                                           FallbackCase{"Cyrillic", "Настройки", "Noto Sans"},
                                           FallbackCase{"Hebrew", "הגדרות", "Noto Sans Hebrew"},
                                           FallbackCase{"Thai", "ตั้งค่า", "Noto Sans Thai"},
                                           FallbackCase{"Chinese", "设置", "Noto Sans CJK SC"},
                                           FallbackCase{"Japanese", "せってい", "Noto Sans CJK SC"},
                                           FallbackCase{"Korean", "설정", "Noto Sans CJK SC"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontCatalogTest, MissingFamiliesGiveOneWarningAndFallBackToDejaVu) {
    engine::LogCapture log;
    // The families are passed in, replacing the default chain, so the outcome does not depend on
    // which of those are installed.
    FontCatalog fonts({"Dunmarrow Missing One", "Dunmarrow Missing Two"});
    EXPECT_EQ(fonts.Missing(),
              (std::vector<std::string>{"Dunmarrow Missing One", "Dunmarrow Missing Two"}));
    // One message names both the missing families and the font used instead, not one message per
    // family.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dunmarrow Missing One"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DejaVu Sans"));
    ASSERT_NE(fonts.FaceFor(U'a'), nullptr);
    EXPECT_EQ(fonts.FaceFor(U'a')->family, "DejaVu Sans");
    // Text still lays out, and nothing more is logged per text.
    TextShaper shaper(fonts);
    EXPECT_GT(shaper.Shape("Play", 20).width, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(TextShaperTest, WrapBreaksAtSpacesAndKeepsExplicitBreaks) {
    // Measured instead of written as a number, so the test holds for other versions of the font.
    // The widest expected line sets the width, and 1 more keeps rounding from breaking it early.
    const float width =
        std::max({shaper.Shape("Steel and", 20).width, shaper.Shape("saddle and", 20).width,
                  shaper.Shape("a kingdom", 20).width}) +
        1;
    EXPECT_EQ(shaper.Wrap("Steel and saddle and a kingdom", 20, width),
              (std::vector<std::string>{"Steel and", "saddle and", "a kingdom"}));
    // A width of 0 means no limit, so only the newline breaks the text.
    EXPECT_EQ(shaper.Wrap("One\nTwo", 20, 0), (std::vector<std::string>{"One", "Two"}));
    // Empty text is one empty line, not an empty list.
    EXPECT_EQ(shaper.Wrap("", 20, 100), (std::vector<std::string>{""}));
    // A word wider than the line keeps a line of its own rather than vanishing.
    EXPECT_EQ(shaper.Wrap("Unbreakable word", 20, 5),
              (std::vector<std::string>{"Unbreakable", "word"}));
}

TEST_F(TextShaperTest, RasterizedTextHasInkAndPlacesTheCaret) {
    TextRasterizer rasterizer(shaper);
    const TextBitmap play = rasterizer.Render("Play", 32, 0, HorizontalAlign::Left);
    ASSERT_FALSE(play.Empty());
    // Counts pixels more than half covered, so a faint smear does not pass for text.
    EXPECT_GT(std::count_if(play.coverage.begin(), play.coverage.end(),
                            [](std::uint8_t a) { return a > 128; }),
              50);
    // Left-to-right text has its caret after the last letter, within a pixel of the shaped width.
    EXPECT_NEAR(play.caretX, shaper.Shape("Play", 32).width, 1.0f);
    EXPECT_EQ(play.caretY, 0);

    const TextBitmap arabic = rasterizer.Render("مرحبا", 32, 0, HorizontalAlign::Right);
    ASSERT_FALSE(arabic.Empty());
    EXPECT_EQ(arabic.caretX, 0) << "the end of right-to-left text is at its left";

    const TextBitmap wrapped =
        rasterizer.Render("Steel and saddle and a kingdom", 20, 90, HorizontalAlign::Center);
    // At 90 wide the text needs three lines or more; the cast drops the fraction of a line height
    // that need not be whole.
    EXPECT_GE(wrapped.height, static_cast<int>(3 * wrapped.lineHeight));
    EXPECT_LE(wrapped.blockWidth, 90);

    const TextBitmap empty = rasterizer.Render("", 20, 100, HorizontalAlign::Left);
    EXPECT_TRUE(empty.Empty());
    // An empty bitmap still reports a line height, so an empty text field can be given its size.
    EXPECT_GT(empty.lineHeight, 15);
}

// Punctuation the run's font lacks must not draw as a box: each such character falls back.
TEST_F(TextShaperTest, PunctuationInsideARunTheFontLacksFallsBackForThatCharacterOnly) {
    // The samples put a middle dot between Arabic, Hebrew and Chinese words, once with spaces
    // around it. The checks hold whether a face has the dot or the run is split to borrow it.
    for (const std::string text : {"مرحبا·عالم", "مرحبا · عالم", "שלום·עולם", "设置·设置"}) {
        SCOPED_TRACE(text);
        const ShapedLine line = shaper.Shape(text, 24);
        for (const ShapedGlyph& g : line.Glyphs())
            EXPECT_NE(g.glyph, 0u) << "a box at " << g.cluster;
        for (const ShapedRun& run : line.runs) {
            size_t n = 0;
            // Walks the run by whole characters. DecodeAt sets n to the byte length in the body,
            // before the loop adds it to i.
            for (size_t i = run.begin; i < run.end; i += n) {
                EXPECT_TRUE(run.face->HasGlyph(DecodeAt(text, i, &n)))
                    << run.face->family << " lacks the character at " << i;
            }
        }
    }
    // Where the face has the mark it stays in one run, so joining across it is not broken.
    EXPECT_EQ(shaper.Shape("مرحبا، عالم", 24).runs.size(), 1u);
}

TEST_F(TextShaperTest, ALineTooWideEndsInAnEllipsisThatFits) {
    const std::string name(120, 'W');
    const std::string fitted = shaper.Ellipsize(name, 20, 150);
    EXPECT_LE(shaper.Shape(fitted, 20).width, 150);
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the result are the whole
    // of it.
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "\u2026");
    // More than 4 bytes means that at least two letters stand before the ellipsis.
    EXPECT_GT(fitted.size(), 4u) << "as much of the name as fits is kept";
    // With 30 more to fill, more letters must be kept, which shows that the limit decides where
    // the cut falls.
    EXPECT_GT(shaper.Shape(shaper.Ellipsize(name, 20, 180), 20).width,
              shaper.Shape(fitted, 20).width);
    // Text that fits comes back as it was, with nothing added.
    EXPECT_EQ(shaper.Ellipsize("Varkel", 20, 150), "Varkel");
    // When not even the ellipsis fits it is returned all the same, so for tiny widths the result
    // can be wider than asked.
    EXPECT_EQ(shaper.Ellipsize(name, 20, 1), "\u2026");
    // Multi-byte characters are cut whole.
    const std::string cut =
        shaper.Ellipsize(std::string(60, ' ') + "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 20, 300);
    EXPECT_EQ(cut.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(TextShaperTest, ControlCharactersAreNotDrawnAndLongWordsStayInsideTheWidth) {
    TextRasterizer rasterizer(shaper);
    const TextBitmap plain = rasterizer.Render("Varkel", 24, 200, HorizontalAlign::Left);
    // The literal is split after \x7f because the "e" would otherwise be read as part of the
    // escape. The escapes cover the low controls, delete, a two-byte control from the upper range,
    // and a carriage return.
    const TextBitmap controlled = rasterizer.Render(
        "Va\x01r\x1bk\x7f"
        "e\u0085l\r",
        24, 200, HorizontalAlign::Left);
    EXPECT_EQ(controlled.width, plain.width);
    EXPECT_EQ(controlled.height, plain.height);
    // Equal pixel for pixel, so the controls leave neither ink nor extra space between the
    // letters.
    EXPECT_EQ(controlled.coverage, plain.coverage);

    // There is no space to break at. Wrap would keep such a word whole and too wide, but Render
    // must shorten it to stay within the 220.
    const TextBitmap longName =
        rasterizer.Render(std::string(300, 'M'), 24, 220, HorizontalAlign::Center);
    EXPECT_LE(longName.blockWidth, 220);
    EXPECT_EQ(longName.height, static_cast<int>(longName.lineHeight)) << "one shortened line";
}

}  // namespace
}  // namespace frontend
