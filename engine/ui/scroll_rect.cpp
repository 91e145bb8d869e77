#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// How far the content's near edge may sit from the viewport's: at most 0 (no gap before it),
// at least what keeps the far edge inside; content smaller than the viewport pins to 0.
float ClampOffset(float offset, float contentSize, float viewSize) {
    float lowest = std::min(0.0f, viewSize - contentSize);
    return std::clamp(offset, lowest, 0.0f);
}

}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
}

void ScrollRect::Scroll(glm::vec2 delta) {
    RectTransform* moved = content.Get();
    if (!moved || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    UiFrame view = ResolveFrame(GetGameObject());
    ScreenRect box = moved->GetScreenRect();
    if (view.scale <= 0) return;
    glm::vec2 shift{0.0f, 0.0f};
    if (horizontal) {
        float x = ClampOffset(box.x - view.rect.x + delta.x, box.w, view.rect.w);
        shift.x = x - (box.x - view.rect.x);
    }
    if (vertical) {
        float y = ClampOffset(box.y - view.rect.y + delta.y, box.h, view.rect.h);
        shift.y = y - (box.y - view.rect.y);
    }
    // Screen pixels, y down, into canvas units, y up.
    moved->anchoredPosition += glm::vec2(shift.x, -shift.y) / view.scale;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    Scroll(event.delta);
}

}  // namespace engine
