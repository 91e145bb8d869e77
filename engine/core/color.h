// RGBA colour with float channels in [0, 1], as scene data and UI widgets carry it.
#pragma once

namespace engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static Color Lerp(const Color& from, const Color& to, float t) {
        return from * (1 - t) + to * t;
    }
};

}  // namespace engine
