/*
 * Runs a table of byte sequences through IsValidUtf8, pairing the highest valid code point with
 * the first one past it and adding the usual malformed forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nrbf/utf8.h"

namespace engine::nrbf {
namespace {

struct Utf8Case {
    std::string name;
    // A std::string with an explicit length can hold a NUL: "nul\0inside" is 3 + 1 + 6 = 10 bytes.
    std::string text;
    bool valid;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Classifies) {
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

// F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be U+110000. C0 AF and E0 80 AF both spell '/',
// 2F, in more bytes than it needs, so they're refused as overlong. ED A0 80 would be the surrogate
// U+D800.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Test,
                         ::testing::Values(Utf8Case{"Empty", "", true},
                                           Utf8Case{"Ascii", "plain", true},
                                           Utf8Case{"Multibyte", "Grüße ⚔ 𝔇", true},
                                           Utf8Case{"Nul", std::string("nul\0inside", 10), true},
                                           Utf8Case{"Highest", "\xF4\x8F\xBF\xBF", true},
                                           Utf8Case{"LoneContinuation", "\x80", false},
                                           Utf8Case{"CutShort", "\xC3", false},
                                           Utf8Case{"NoContinuation", "\xC3\x28", false},
                                           Utf8Case{"OverlongTwoBytes", "\xC0\xAF", false},
                                           Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                                           Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", false},
                                           Utf8Case{"InvalidLead", "\xFF", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::nrbf
