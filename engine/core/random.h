// The world's seeded random generator, plus the noise and rounding the game's draws lean on.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, maxInclusive]; the bounds may come in either order.
    float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    float Value();
    // The draw that would come next, without taking it: two generators that read the same here
    // have, as near as matters, made the same draws (replays compare it).
    uint32_t PeekNext() const {
        std::mt19937 copy = engine_;
        return static_cast<uint32_t>(copy());
    }

    // Classic 2D gradient noise, same for every seed, in [0, 1]. Integer coordinates read 0.5.
    static float PerlinNoise(float x, float y);
    // Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float RoundHalfToEven(float value);
    static int RoundHalfToEvenInt(float value);

  private:
    std::mt19937 engine_;
};

}  // namespace engine
