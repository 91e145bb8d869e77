// Folds a world's state into one 64-bit digest, so two runs that should be the same can be
// compared a number at a time (replays check one every second). Floats are rounded to a grid
// first, so the digest names the state, not the last bits of arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

class StateHasher {
  public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) AddByte(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Add(int64_t value) { Add(static_cast<uint64_t>(value)); }
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(bool value) { AddByte(value ? 1 : 0); }
    // The length goes first, so "ab"+"c" and "a"+"bc" differ.
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        for (char c : text) AddByte(static_cast<uint8_t>(c));
    }
    // `value` on a grid of `step` (0.001 is a millimetre for positions). Not-a-number and the
    // infinities have digests of their own.
    void AddRounded(double value, double step) {
        if (std::isnan(value)) return Add(uint64_t{0x7ff8000000000000});
        if (std::isinf(value)) return Add(value > 0 ? uint64_t{1} << 62 : uint64_t{3} << 62);
        Add(static_cast<int64_t>(std::llround(value / step)));
    }
    uint64_t Digest() const { return state_; }

  private:
    // FNV-1a: byte order independent of the platform, and plenty for spotting a difference.
    void AddByte(uint8_t byte) {
        state_ ^= byte;
        state_ *= 0x100000001b3ull;
    }

    uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
