// Text forms of field values: plain decimal numbers, true/false, "[a, b, c]" lists. Used by
// field get/set as text (automation, debugging) so every field type reads and writes alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

std::string_view Trim(std::string_view text);

// Shortest text that reads back to the same value, never in exponent notation ("0.1", "3",
// "-250.5"). Non-finite values print as "nan" / "inf" / "-inf" but never parse back.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Each parser accepts the whole (trimmed) text or nothing; *error says why it refused.
bool ParseInt(std::string_view text, int64_t min, int64_t max, int64_t* out, std::string* error);
bool ParseFloat(std::string_view text, float* out, std::string* error);
bool ParseDouble(std::string_view text, double* out, std::string* error);
bool ParseBool(std::string_view text, bool* out, std::string* error);

// "[a, b, c]" (or "(a, b, c)") into its top-level items; nested brackets, braces and quoted
// strings stay whole inside one item. "[]" is an empty list.
bool SplitList(std::string_view text, std::vector<std::string_view>* items, std::string* error);

// "{name: value, other: [1, 2]}" into name/value pairs, same nesting rules as SplitList.
struct Member {
    std::string_view name;
    std::string_view value;
};
bool SplitMembers(std::string_view text, std::vector<Member>* members, std::string* error);

// JSON-style double-quoted string, used for strings inside lists so commas survive.
std::string Quote(std::string_view text);
// A double-quoted item is unescaped; a bare item is taken as it stands (trimmed).
bool Unquote(std::string_view text, std::string* out, std::string* error);

std::string Join(const std::vector<std::string>& items, std::string_view open,
                 std::string_view close);

}  // namespace engine::text
