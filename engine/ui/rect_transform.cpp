/*
 * Registers the layout values for reflection. The class stores no screen rect: each GetScreenRect
 * call asks ResolveFrame for the owning object's frame and returns its rect.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_layout.h"

namespace engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

ScreenRect RectTransform::GetScreenRect() const {
    return ResolveFrame(GetGameObject()).rect;
}

}  // namespace engine
