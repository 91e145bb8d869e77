#include "engine/automation/comparison.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct CompareCase {
    const char* found;
    const char* op;
    const char* expected;
    bool holds;
};

// Names the case by its text in test output.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.found << " " << c.op << " " << c.expected;
}

class CompareValuesTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareValuesTest, ComparesNumbersAsNumbersAndTextAsText) {
    const CompareCase& c = GetParam();
    std::optional<CompareOp> op = ParseCompareOp(c.op);
    ASSERT_TRUE(op);
    EXPECT_EQ(CompareValues(c.found, *op, c.expected), c.holds)
        << c.found << " " << c.op << " " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Values, CompareValuesTest,
    ::testing::Values(
        CompareCase{"10", ">", "9", true},  // numeric, not "10" < "9"
        CompareCase{"10", "<", "9", false}, CompareCase{"1.0", "==", "1", true},
        CompareCase{"-0", "==", "0", true}, CompareCase{"0.30000001", "==", "0.3", true},
        CompareCase{"1000000.0000001", "==", "1000000", true},
        CompareCase{"1000001", "==", "1000000", false},  // whole: exact
        CompareCase{"1", "!=", "1.1", true}, CompareCase{"1", "==", "1.1", false},
        CompareCase{"2.5", ">=", "2.5", true}, CompareCase{"2.5", "<=", "2.4", false},
        CompareCase{"3", "<", "3", false}, CompareCase{"Menu", "==", "Menu", true},
        CompareCase{"Menu", "!=", "Game", true}, CompareCase{"Menu", "==", "menu", false},
        CompareCase{"b", ">", "a", true}, CompareCase{"abc", "<", "abd", true},
        CompareCase{"10", "<", "9a", true},  // one side is text: byte order
        CompareCase{"true", "==", "true", true}, CompareCase{"", "==", "", true},
        CompareCase{"", "<", "a", true}, CompareCase{"[1, 2]", "==", "[1, 2]", true},
        // Equal values hold for both inclusive operators, whole or not, and fail the strict ones.
        CompareCase{"3", "<=", "3", true}, CompareCase{"3", ">=", "3", true},
        CompareCase{"2.5", "<=", "2.5", true}, CompareCase{"-7", ">=", "-7", true},
        CompareCase{"3", ">", "3", false}, CompareCase{"4", "<=", "3", false},
        CompareCase{"2", ">=", "3", false},
        // The tolerance is a millionth of the larger size (at least of 1): inside it values are
        // equal, just outside they are not.
        CompareCase{"1.0000009", "==", "1", true}, CompareCase{"1.0000011", "==", "1", false},
        CompareCase{"1.0000009", "<=", "1", true}, CompareCase{"0.9999991", ">=", "1", true},
        CompareCase{"1.0000011", "<=", "1", false}, CompareCase{"0.9999989", ">=", "1", false},
        CompareCase{"2000001.5", "==", "2000000", true},
        CompareCase{"2000002.5", "==", "2000000", false}));

TEST(CompareOp, ReadsTheSixOperatorsOnly) {
    for (const char* text : {"==", "!=", "<", "<=", ">", ">="}) {
        std::optional<CompareOp> op = ParseCompareOp(text);
        ASSERT_TRUE(op) << text;
        EXPECT_EQ(CompareOpText(*op), text);
    }
    for (const char* text : {"=", "=>", "<>", "eq", ""}) EXPECT_FALSE(ParseCompareOp(text)) << text;
}

}  // namespace
}  // namespace engine
