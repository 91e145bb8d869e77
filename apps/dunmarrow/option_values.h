// Reads the command line's values strictly: each refusal prints one line naming the option and
// what it takes, in plain numbers, and the caller exits with the usage code.
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

namespace dunmarrow {

// A path as the user wrote it, from the folder the game was started in.
std::filesystem::path Absolute(const std::string& given);

// Prints "OPTION: "VALUE" is not ACCEPTED"; false, for `return Refuse(...)`.
bool Refuse(const std::string& option, const std::string& value, const std::string& accepted);

// A number of seconds from 0 to a year (no NaN, no infinity, nothing after the number).
bool ReadSeconds(const std::string& option, const std::string& value, double* out);

// "WxH", each side from 320 to 16384.
bool ReadWindowSize(const std::string& option, const std::string& value, int* width, int* height);

// Whole numbers in decimal digits only: no sign, no spaces, no hexadecimal.
template <class Whole>
bool ReadWhole(const std::string& option, const std::string& value, Whole* out) {
    Whole read{};
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), read);
    if (value.empty() || value[0] == '-' || value[0] == '+' || ec != std::errc() ||
        end != value.data() + value.size()) {
        return Refuse(
            option, value,
            "a whole number from 0 to " + std::to_string(std::numeric_limits<Whole>::max()));
    }
    *out = read;
    return true;
}

}  // namespace dunmarrow
