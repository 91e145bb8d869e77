/*
 * Turns field values into text and back. Numbers go through std::to_chars and std::from_chars, so
 * the locale plays no part. The value parsers trim first, write *out only on success and explain a
 * refusal in *error. Lists and members share two steps: Bracketed peels off the outer pair, then
 * SplitInner cuts at the commas outside nested brackets and strings. The resulting items are views
 * into the caller's text, which must outlive them.
 */
#include "engine/reflection/text_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include <fmt/format.h>

namespace engine::text {

namespace {

template <class F>
std::string FormatFloating(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Room for the longest fixed form: a double near 1e308 has 309 digits before the point, and
    // the tiniest need about 325 places after it. Should to_chars still run out, fmt writes the
    // value.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{}) return fmt::format("{}", value);
    return std::string(buffer, end);
}

// from_chars takes no leading '+'; people write one now and then.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", while a lone "+" and "+-5" stay whole so that from_chars refuses them.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

bool IsOpen(char c) {
    return c == '[' || c == '(' || c == '{';
}
bool IsClose(char c) {
    return c == ']' || c == ')' || c == '}';
}

// Splits the inside of a bracketed text at top-level commas.
bool SplitInner(std::string_view inner, std::vector<std::string_view>* items, std::string* error) {
    items->clear();
    // Blank means no items; without this return the last push below would add one empty item and
    // be refused.
    if (Trim(inner).empty()) return true;
    // One counter serves all three bracket kinds. In 1, [2, 3], "a,b" only the first two commas
    // outside brackets and quotes cut, which gives three items.
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string. A backslash at the
                // very end leaves inString set and is reported as unterminated.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (IsOpen(c)) {
            ++depth;
        } else if (IsClose(c)) {
            // Reached by text such as "[a] [b]": its outer brackets look fine, but the inside is
            // "a] [b", which closes before it opens.
            if (--depth < 0) {
                *error = fmt::format("unbalanced '{}'", c);
                return false;
            }
        } else if (c == ',' && depth == 0) {
            items->push_back(Trim(inner.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (inString) {
        *error = "unterminated string";
        return false;
    }
    if (depth != 0) {
        *error = "unbalanced brackets";
        return false;
    }
    items->push_back(Trim(inner.substr(start)));
    // Catches "1,,2" and the trailing comma of "1,"; both report item 1, since items count from 0.
    for (size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].empty()) {
            *error = fmt::format("item {} is empty", i);
            return false;
        }
    }
    return true;
}

bool Bracketed(std::string_view text, std::string_view opens, std::string_view closes,
               std::string_view* inner, std::string* error) {
    text = Trim(text);
    // The position in opens picks the partner in closes, so "(a]" is refused even where both "[]"
    // and "()" are allowed.
    size_t kind = text.empty() ? std::string_view::npos : opens.find(text.front());
    if (kind == std::string_view::npos || text.size() < 2 || text.back() != closes[kind]) {
        *error = fmt::format("expected {}...{}, got \"{}\"", opens[0], closes[0], text);
        return false;
    }
    *inner = text.substr(1, text.size() - 2);
    return true;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::string FormatFloat(float value) {
    return FormatFloating(value);
}
std::string FormatDouble(double value) {
    return FormatFloating(value);
}

bool ParseInt(std::string_view text, int64_t min, int64_t max, int64_t* out, std::string* error) {
    std::string_view t = DropPlus(Trim(text));
    int64_t value = 0;
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // text; that refuses "3.5" and "12abc".
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || (ec != std::errc{} && ec != std::errc::result_out_of_range) ||
        end != t.data() + t.size()) {
        *error = fmt::format("expected a whole number, got \"{}\"", Trim(text));
        return false;
    }
    // Text too big for int64_t leaves value at 0, which could pass the min and max test, so the
    // error code is checked as well.
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        *error = fmt::format("{} is out of range ({} to {})", Trim(text), min, max);
        return false;
    }
    *out = value;
    return true;
}

bool ParseDouble(std::string_view text, double* out, std::string* error) {
    std::string_view t = DropPlus(Trim(text));
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || (ec != std::errc{} && ec != std::errc::result_out_of_range) ||
        end != t.data() + t.size()) {
        *error = fmt::format("expected a number, got \"{}\"", Trim(text));
        return false;
    }
    // from_chars reads "inf" and "nan" without an error, so they have to be refused by value.
    if (!std::isfinite(value)) {
        *error = fmt::format("expected a finite number, got \"{}\"", Trim(text));
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        *error = fmt::format("{} is out of range", Trim(text));
        return false;
    }
    *out = value;
    return true;
}

bool ParseFloat(std::string_view text, float* out, std::string* error) {
    double value = 0;
    if (!ParseDouble(text, &value, error)) return false;
    // Tested before the cast, because converting a double beyond float's range is undefined; 1e39
    // is a fine double but stops here.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        *error = fmt::format("{} is out of range for a float", Trim(text));
        return false;
    }
    *out = static_cast<float>(value);
    return true;
}

bool ParseBool(std::string_view text, bool* out, std::string* error) {
    std::string_view t = Trim(text);
    if (t == "true" || t == "false") {
        *out = t == "true";
        return true;
    }
    *error = fmt::format("expected true or false, got \"{}\"", t);
    return false;
}

bool SplitList(std::string_view text, std::vector<std::string_view>* items, std::string* error) {
    std::string_view inner;
    return Bracketed(text, "[(", "])", &inner, error) && SplitInner(inner, items, error);
}

bool SplitMembers(std::string_view text, std::vector<Member>* members, std::string* error) {
    std::string_view inner;
    std::vector<std::string_view> items;
    if (!Bracketed(text, "{", "}", &inner, error) || !SplitInner(inner, &items, error)) {
        return false;
    }
    members->clear();
    for (std::string_view item : items) {
        // The first colon divides the item, so a value may hold more of them: "a: {b: 1}" gives a
        // and "{b: 1}".
        size_t colon = item.find(':');
        std::string_view name = colon == std::string_view::npos ? "" : Trim(item.substr(0, colon));
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            name = name.substr(1, name.size() - 2);
        }
        // A missing colon leaves name empty and ends here, before colon + 1 is used below.
        if (name.empty() || name.find_first_of("\"[]{}(),") != std::string_view::npos) {
            *error = fmt::format("expected name: value, got \"{}\"", item);
            return false;
        }
        members->push_back({name, Trim(item.substr(colon + 1))});
    }
    return true;
}

std::string Quote(std::string_view text) {
    // Invalid UTF-8 becomes the replacement character instead of making dump throw; valid
    // non-ASCII text is kept unescaped.
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Unquote(std::string_view text, std::string* out, std::string* error) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '"') {
        *out = std::string(t);
        return true;
    }
    // With exceptions off, bad JSON gives a discarded value, which is not a string. Anything after
    // the closing quote fails the same way.
    nlohmann::json parsed = nlohmann::json::parse(t, nullptr, false);
    if (!parsed.is_string()) {
        *error = fmt::format("badly quoted text {}", t);
        return false;
    }
    *out = parsed.get<std::string>();
    return true;
}

std::string Join(const std::vector<std::string>& items, std::string_view open,
                 std::string_view close) {
    std::string result(open);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) result += ", ";
        result += items[i];
    }
    result += close;
    return result;
}

}  // namespace engine::text
