/*
 * Draws repeatable numbers from a std::mt19937 and adds noise and rounding that touch no generator
 * state. Value and both forms of Range take from the same engine_, so the order and number of
 * calls decide what later calls return. PerlinNoise hashes the four corners of a lattice cell,
 * takes a gradient at each and blends the results.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

void Random::Seed(uint64_t seed) {
    // seed_seq keeps 32 bits of each number, so the seed goes in as two halves; otherwise its
    // upper half would have no effect.
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    // Rejection keeps every value equally likely, and the result the same on every standard
    // library (std::uniform_int_distribution is not specified bit for bit).
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // For a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the six highest draws are taken
    // again; kept, they would favour the results min to min + 5.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // The divisor is the engine's largest output, which is why 1.0 can occur.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    // Rounding can carry the sum slightly past a bound. The min and max calls put reversed bounds
    // in the order std::clamp requires.
    return std::clamp(min + (maxInclusive - min) * t, std::min(min, maxInclusive),
                      std::max(min, maxInclusive));
}

namespace {

// Ken Perlin's reference permutation, so the noise field never depends on the seed.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int x, int y) {
    // The second mask keeps the sum inside the table and also covers a y of 256 from the far
    // corner. The pattern repeats every 256 units.
    return kPermutation[(kPermutation[x & 255] + y) & 255];
}

float Fade(float t) {
    // Rises from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
    // Halfway it gives 0.125 * (0.5 * -12 + 10) = 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Eight unit-ish gradients; dot products stay within about [-1, 1] after the 1/sqrt(2) scale.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Random::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Wrap the lattice coordinate in 64-bit first so huge inputs cannot overflow an int.
    const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
    // A y of -0.25 has fy -1, which wraps to 255, and dy 0.75.
    const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n00 = Gradient(Hash(xi, yi), dx, dy);
    const float n10 = Gradient(Hash(xi + 1, yi), dx - 1, dy);
    const float n01 = Gradient(Hash(xi, yi + 1), dx, dy - 1);
    const float n11 = Gradient(Hash(xi + 1, yi + 1), dx - 1, dy - 1);
    // At integer coordinates dx, dy, u and v are all 0, so only n00 counts and it is 0, which maps
    // to 0.5.
    const float n = Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
    // The raw value lies in [-1, 1] (diagonal gradients peak at 1 in the cell's middle).
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

float Random::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return value;
    const float lower = std::floor(value);
    const float diff = value - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.0f;
    // For -2.5, lower is -3 and fmod gives -1, so the result is -2; for -1.5, lower is -2, already
    // even, and is kept.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Random::RoundHalfToEvenInt(float value) {
    const float r = RoundHalfToEven(value);
    // Written as a negation so that NaN, which fails every comparison, also ends here and yields
    // the smallest int instead of reaching the cast.
    if (!(r >= -2147483648.0f)) return std::numeric_limits<int>::min();
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

}  // namespace engine
