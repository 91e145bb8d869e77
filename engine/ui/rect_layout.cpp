/*
 * Turns anchors, pivot and offsets into a pixel rect, and screen and reference sizes into a canvas
 * scale. The functions keep no state; a scale from either scale function can serve as
 * ResolveRect's `scale`.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenRect ResolveRect(const ScreenRect& parent, const RectLayout& layout, float scale) {
    // Work in the parent's lower-left, y-up frame, then flip into screen space at the end.
    glm::vec2 parentSize{parent.w, parent.h};
    glm::vec2 anchorLow = parentSize * layout.anchorMin;
    glm::vec2 anchorHigh = parentSize * layout.anchorMax;
    glm::vec2 size = (anchorHigh - anchorLow) + layout.sizeDelta * scale;
    glm::vec2 pivotPoint =
        anchorLow + (anchorHigh - anchorLow) * layout.pivot + layout.anchoredPosition * scale;
    glm::vec2 low = pivotPoint - size * layout.pivot;
    // In a parent 600 high at y 0, a box with low.y 100 and height 50 gets top 450.
    float top = parent.y + parent.h - (low.y + size.y);
    return {parent.x + low.x, top, size.x, size.y};
}

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    // Written as a negated test so that NaN sizes also give 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Averaging logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasExpandScaleFactor(glm::vec2 screen, glm::vec2 reference) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

}  // namespace engine
