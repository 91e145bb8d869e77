/*
 * Evaluates a comparison between two values given as text. Order reduces the pair to -1, 0 or 1,
 * trying whole numbers, then decimals, then plain text, and CompareValues tests that sign against
 * the operator. Parsing and printing operators share one table, so the spellings agree in both
 * directions.
 */
#include "engine/automation/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/reflection/text_format.h"

namespace engine {

namespace {

// A new operator needs an entry here and a case in CompareValues.
constexpr std::array<std::pair<std::string_view, CompareOp>, 6> kOps{{
    {"==", CompareOp::Equal},
    {"!=", CompareOp::NotEqual},
    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual},
    {">", CompareOp::Greater},
    {">=", CompareOp::GreaterEqual},
}};

// Non-finite values are refused and so compare as text; a NaN has no usable order.
bool ReadNumber(std::string_view text, double* out) {
    std::string ignored;
    return text::ParseDouble(text, out, &ignored) && std::isfinite(*out);
}

// -1, 0 or 1 like strcmp, with the tolerance of CompareValues for numbers.
int Order(std::string_view found, std::string_view expected) {
    int64_t i = 0;
    int64_t j = 0;
    std::string ignored;
    if (text::ParseInt(found, INT64_MIN, INT64_MAX, &i, &ignored) &&
        text::ParseInt(expected, INT64_MIN, INT64_MAX, &j, &ignored)) {
        return i < j ? -1 : (i > j ? 1 : 0);  // counts and cash compare exactly
    }
    double a = 0;
    double b = 0;
    if (ReadNumber(found, &a) && ReadNumber(expected, &b)) {
        // The floor of 1.0 keeps the tolerance at 1e-6 near zero. Around 1000 it is 0.001, so
        // 1000.0005 equals 1000.
        double tolerance = 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
        // Tested before the order, so nearly equal numbers are neither less nor greater.
        if (std::fabs(a - b) <= tolerance) return 0;
        return a < b ? -1 : 1;
    }
    int c = found.compare(expected);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view word) {
    for (const auto& [text, op] : kOps) {
        if (text == word) return op;
    }
    return std::nullopt;
}

std::string_view CompareOpText(CompareOp op) {
    for (const auto& [text, each] : kOps) {
        if (each == op) return text;
    }
    return "?";
}

bool CompareValues(std::string_view found, CompareOp op, std::string_view expected) {
    int order = Order(found, expected);
    switch (op) {
        case CompareOp::Equal:
            return order == 0;
        case CompareOp::NotEqual:
            return order != 0;
        case CompareOp::Less:
            return order < 0;
        case CompareOp::LessEqual:
            return order <= 0;
        case CompareOp::Greater:
            return order > 0;
        case CompareOp::GreaterEqual:
            return order >= 0;
    }
    // Reached only when op holds none of the listed values.
    return false;
}

}  // namespace engine
