// The comparison operators of automation expectations. Two values that both read as numbers
// compare as numbers; anything else compares as text, byte by byte.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// "==", "!=", "<", "<=", ">", ">="; nothing for any other word.
std::optional<CompareOp> ParseCompareOp(std::string_view word);
std::string_view CompareOpText(CompareOp op);

// Whether `found OP expected` holds. Whole numbers compare exactly; other numbers are equal
// when they differ by at most a millionth of the larger, so a float field that went through
// arithmetic still equals the decimal an author writes.
bool CompareValues(std::string_view found, CompareOp op, std::string_view expected);

}  // namespace engine
