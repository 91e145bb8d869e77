/*
 * Turns command-line text into values and refuses text that is not used up to its last character.
 * The readers write their outputs only on success; on failure they return through Refuse, which
 * prints the line and gives them the false to pass on.
 */
#include "apps/dunmarrow/option_values.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>

namespace dunmarrow {
namespace {

// The longest run anyone asks for: a year.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 16384;

}  // namespace

std::filesystem::path Absolute(const std::string& given) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    // The lookup can fail, for one when the current folder is gone; the path is then kept as
    // typed.
    return ec ? std::filesystem::path(given) : absolute;
}

bool Refuse(const std::string& option, const std::string& value, const std::string& accepted) {
    std::cerr << option << ": \"" << value << "\" is not " << accepted << "\n";
    return false;
}

bool ReadSeconds(const std::string& option, const std::string& value, double* out) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double seconds = std::strtod(value.c_str(), &end);
    // The range test is negated so that NaN, which fails every comparison, is refused too. "5s"
    // leaves end at the s and is refused; "1e999" sets ERANGE.
    if (value.empty() || end != value.c_str() + value.size() || errno == ERANGE ||
        !(seconds >= 0 && seconds <= kMaxSeconds)) {
        return Refuse(option, value,
                      fmt::format("a number of seconds from 0 to {:.0f}", kMaxSeconds));
    }
    *out = seconds;
    return true;
}

bool ReadWindowSize(const std::string& option, const std::string& value, int* width, int* height) {
    const char* begin = value.data();
    const char* end = begin + value.size();
    int w = 0;
    int h = 0;
    // For 1280x720 the first read stops at the x, and the second starts after it and must reach
    // the end of the text.
    const auto first = std::from_chars(begin, end, w);
    const bool separated = first.ec == std::errc() && first.ptr < end && *first.ptr == 'x';
    const auto second = separated ? std::from_chars(first.ptr + 1, end, h)
                                  : std::from_chars_result{first.ptr, std::errc::invalid_argument};
    // The smaller side is held to the minimum and the larger to the maximum, which covers both:
    // 1280x200 fails on 200.
    if (second.ec != std::errc() || second.ptr != end || std::min(w, h) < kMinWindowSide ||
        std::max(w, h) > kMaxWindowSide) {
        return Refuse(option, value,
                      fmt::format("a size like 1280x720, each side from {} to {}", kMinWindowSide,
                                  kMaxWindowSide));
    }
    *width = w;
    *height = h;
    return true;
}

}  // namespace dunmarrow
