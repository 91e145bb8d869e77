#pragma once
// Where a UI object sits inside its parent's rect. See rect_layout.h for the conventions: layout
// values are y-up canvas units, GetScreenRect() answers in y-down screen pixels.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    static void Reflect(TypeBuilder<RectTransform>& t);

    RectLayout Layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    // Screen pixels, origin top-left, y down, resolved through the parents up to the canvas.
    ScreenRect GetScreenRect() const;
};

}  // namespace engine
