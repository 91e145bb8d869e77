/*
 * Exposes the canvas settings and derives a canvas's root status and scale from its place in the
 * tree.
 */
#include "engine/ui/canvas.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("expand", &Canvas::expand);
}

bool Canvas::IsRootCanvas() const {
    const Object* parent = GetGameObject().GetParent();
    // Searching from the parent keeps this canvas from finding itself.
    return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

float Canvas::ScaleFactor() const {
    return ResolveFrame(GetGameObject()).scale;
}

}  // namespace engine
