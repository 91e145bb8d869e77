#pragma once
// A rectangle in screen pixels. The origin is the top-left corner of the screen and y grows
// downward, as windowing systems and touch events report positions.

#include <algorithm>

namespace engine {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // Half-open on the far edges so two rects that share an edge never both claim a point.
    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    float CenterX() const { return x + w * 0.5f; }
    float CenterY() const { return y + h * 0.5f; }

    ScreenRect Intersect(const ScreenRect& o) const {
        float left = std::max(x, o.x);
        float top = std::max(y, o.y);
        float right = std::min(x + w, o.x + o.w);
        float bottom = std::min(y + h, o.y + o.h);
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }

    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
