#pragma once
// A scroll area: its rect is the viewport, `content` the larger rect that moves inside it.
// Dragging or wheel-scrolling moves the content along the enabled axes, kept so the content
// never leaves a gap at an edge (content smaller than the viewport stays at its top-left).
// The viewport clips what its children draw and where they catch presses.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public PointerTarget {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    static void Reflect(TypeBuilder<ScrollRect>& t);

    // Moves the content by `delta` screen pixels (y down, as the pointer moves).
    void Scroll(glm::vec2 delta);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
};

}  // namespace engine
