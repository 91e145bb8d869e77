/*
 * Checks how a paragraph is split into runs of one script, and how runs are put in visual order.
 * The split cases compare paragraph direction, script, level and byte range, and demand that the
 * runs cover the text with no gap or overlap. The order cases feed bare lists of levels, so they
 * need no text. The last test pins what the UTF-8 decoder returns, and how far it steps, when
 * bytes are damaged.
 */
#include "frontend/text/script_runs.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend {
namespace {

struct RunCase {
    const char* name;
    std::string text;
    bool paragraphRtl;
    // Each run as its text, script and level.
    std::vector<std::tuple<std::string, Script, int>> runs;
};

class ScriptRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptRunsTest, SplitsByScriptWithDirectionLevels) {
    const RunCase& c = GetParam();
    EXPECT_EQ(ParagraphIsRightToLeft(c.text), c.paragraphRtl);
    const std::vector<ScriptRun> runs = SplitScriptRuns(c.text);
    // Stops the test on a mismatch, because the loop below indexes c.runs by the size of the other
    // list.
    ASSERT_EQ(runs.size(), c.runs.size());
    size_t expectedBegin = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& [text, script, level] = c.runs[i];
        EXPECT_EQ(runs[i].begin, expectedBegin) << i;
        // Offsets count bytes, not characters: in ArabicWithNumber seven two-byte letters and a
        // space make the first run 0 to 15, and "12" is 15 to 17.
        EXPECT_EQ(c.text.substr(runs[i].begin, runs[i].end - runs[i].begin), text) << i;
        EXPECT_EQ(runs[i].script, script) << i;
        EXPECT_EQ(runs[i].level, level) << i;
        // Odd levels run right to left. A number or Latin word inside Arabic gets level 2, so it
        // reads left to right again.
        EXPECT_EQ(runs[i].rtl, level % 2 == 1) << i;
        expectedBegin = runs[i].end;
    }
    EXPECT_EQ(expectedBegin, c.text.size());
}

// A space belongs to the run before it; only at the start of the text does it join the run after.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptRunsTest,
    ::testing::Values(
        RunCase{"Latin", "Play now!", false, {{"Play now!", Script::Latin, 0}}},
        RunCase{"OnlyCommon", "12 - 3", false, {{"12 - 3", Script::Common, 0}}},
        RunCase{"Empty", "", false, {}},
        RunCase{"ArabicWithNumber",
                "المستوى 12",
                true,
                {{"المستوى ", Script::Arabic, 1}, {"12", Script::Common, 2}}},
        RunCase{"LatinThenArabic",
                "Play مرحبا 123",
                false,
                {{"Play ", Script::Latin, 0},
                 {"مرحبا ", Script::Arabic, 1},
                 {"123", Script::Common, 2}}},
        RunCase{"LeadingSpaceJoinsFirstWord", "  שלום", true, {{"  שלום", Script::Hebrew, 1}}},
        RunCase{"LatinInsideRtl",
                "مرحبا OK",
                true,
                {{"مرحبا ", Script::Arabic, 1}, {"OK", Script::Latin, 2}}},
        RunCase{"Devanagari", "क्षमा", false, {{"क्षमा", Script::Devanagari, 0}}},
        RunCase{"Cjk", "开始 Go", false, {{"开始 ", Script::Han, 0}, {"Go", Script::Latin, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    std::vector<int> levels;
    // The logical index of the run at each place, counted from the left.
    std::vector<size_t> visual;
};

class VisualOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VisualOrderTest, ReversesEachLevelFromTheHighestDown) {
    EXPECT_EQ(VisualOrder(GetParam().levels), GetParam().visual);
}

// Take {0, 1, 2}: reversing the stretch at level 2 moves nothing, as it is one run, then reversing
// the stretch at level 1 or more swaps the last two, giving {0, 2, 1}.
INSTANTIATE_TEST_SUITE_P(Levels, VisualOrderTest,
                         ::testing::Values(OrderCase{"AllLtr", {0, 0, 0}, {0, 1, 2}},
                                           OrderCase{"RtlInLtr", {0, 1, 1, 0}, {0, 2, 1, 3}},
                                           OrderCase{"NumberAfterRtlInLtr", {0, 1, 2}, {0, 2, 1}},
                                           OrderCase{"RtlParagraphWithLatin", {1, 2, 1}, {2, 1, 0}},
                                           OrderCase{"Empty", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTest, DamagedBytesReadAsReplacementOfTheirLength) {
    size_t n = 0;
    EXPECT_EQ(DecodeAt("\xE0\xA4\x95", 0, &n), U'क');
    EXPECT_EQ(n, 3u);
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and
    // "a" is one.
    EXPECT_EQ(DecodeAt("\xFF"
                       "a",
                       0, &n),
              0xFFFDu);
    // Just the bad byte is consumed, so the "a" after it can still be decoded.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(DecodeAt("\xE0\xA4", 0, &n), 0xFFFDu);  // cut short
    // Both bytes of the cut sequence count as one damaged character, and the step ends exactly at
    // the end of the text.
    EXPECT_EQ(n, 2u);
}

}  // namespace
}  // namespace frontend
