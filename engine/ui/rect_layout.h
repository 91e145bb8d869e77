#pragma once
// The layout math of rect transforms, free of scene objects so it can be checked on its own.
//
// Layout values follow the authoring convention of the usual UI editors: anchors and pivot are
// fractions of the parent rect with (0,0) at its lower-left corner and (1,1) at its upper-right;
// anchoredPosition and sizeDelta are in canvas units with y pointing up. The result is a
// ScreenRect in screen pixels (origin top-left, y down).

#include <glm/vec2.hpp>

#include "engine/ui/screen_rect.h"

namespace engine {

struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

// `scale` converts canvas units to screen pixels (the canvas scale factor).
ScreenRect ResolveRect(const ScreenRect& parent, const RectLayout& layout, float scale);

// Scale factor of a canvas authored at `reference` shown on `screen`: a weighted geometric mean
// of the width and height ratios, so match 0 fits the width, 1 the height, 0.5 sits between.
// Degenerate sizes give 1 so a broken canvas still lays out.
float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
// The scale at which the whole reference area fits on the screen (the smaller ratio), so no
// window shape cuts off what was laid out inside it. Degenerate sizes give 1.
float CanvasExpandScaleFactor(glm::vec2 screen, glm::vec2 reference);

}  // namespace engine
