/*
 * Checks counting, cutting and deleting in UTF-8 strings, where the unit is a code point and
 * broken bytes must neither be lost nor swallow their neighbours.
 */
#include "engine/ui/utf8_text.h"

#include <gtest/gtest.h>

namespace engine::utf8 {
namespace {

struct CountCase {
    const char* name;
    std::string text;
    std::size_t codePoints;
};

class CountCodePointsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountCodePointsTest, CountsCharactersNotBytes) {
    EXPECT_EQ(CountCodePoints(GetParam().text), GetParam().codePoints);
}

// Some literals are split before "b" because a hex escape would otherwise take that letter as
// another digit. Broken input still counts: a stray continuation byte is one character, and so is
// an unfinished sequence, which makes "ab" plus two leftover bytes 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountCodePointsTest,
    ::testing::Values(CountCase{"Empty", "", 0}, CountCase{"Ascii", "Hero", 4},
                      CountCase{"TwoByte", "\xC3\xA9t\xC3\xA9", 3},           // été
                      CountCase{"ThreeByte", "\xE6\x97\xA5\xE6\x9C\xAC", 2},  // 日本
                      CountCase{"FourByte",
                                "a\xF0\x9F\x97\xA1"
                                "b",
                                3},                                        // a🗡b
                      CountCase{"Arabic", "\xD8\xB3\xD9\x8A\xD9\x81", 3},  // سيف
                      CountCase{"StrayContinuation",
                                "a\x80"
                                "b",
                                3},
                      CountCase{"TruncatedAtEnd", "ab\xE6\x97", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit counts characters, so a limit of 1 keeps three bytes of the first string. A limit past
// the end returns the whole text.
TEST(FirstCodePoints, KeepsWholeSequences) {
    EXPECT_EQ(FirstCodePoints("\xE6\x97\xA5\xE6\x9C\xAC", 1), "\xE6\x97\xA5");
    EXPECT_EQ(FirstCodePoints("a\xF0\x9F\x97\xA1"
                              "b",
                              2),
              "a\xF0\x9F\x97\xA1");
    EXPECT_EQ(FirstCodePoints("abc", 10), "abc");
    EXPECT_EQ(FirstCodePoints("abc", 0), "");
}

// The calls remove four bytes, then two, then one. On an empty string the result is false, which
// tells the caller that nothing changed.
TEST(PopBack, RemovesOneCharacter) {
    std::string text = "a\xC3\xA9\xF0\x9F\x97\xA1";
    ASSERT_TRUE(PopBack(text));
    EXPECT_EQ(text, "a\xC3\xA9");
    ASSERT_TRUE(PopBack(text));
    EXPECT_EQ(text, "a");
    ASSERT_TRUE(PopBack(text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(PopBack(text));
}

// The two bytes before 0x80 already form a complete character. Stepping back to the nearest lead
// byte without checking its length would delete that character as well.
TEST(PopBack, StrayTrailingByteGoesAlone) {
    std::string text = "\xC3\xA9\x80";
    ASSERT_TRUE(PopBack(text));
    EXPECT_EQ(text, "\xC3\xA9");
}

}  // namespace
}  // namespace engine::utf8
