#pragma once
// Code-point arithmetic on UTF-8 text for text entry: character limits and backspace count
// what the player sees as characters, not bytes. A stray or truncated byte counts as one
// character of its own, so damaged text never makes an edit step past the end.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Byte length of the sequence starting at text[i] (at least 1, never past the end).
std::size_t SequenceLength(std::string_view text, std::size_t i);

std::size_t CountCodePoints(std::string_view text);

// The longest prefix holding at most `count` code points.
std::string_view FirstCodePoints(std::string_view text, std::size_t count);

// Removes the last code point; false when the text was already empty.
bool PopBack(std::string& text);

}  // namespace engine::utf8
