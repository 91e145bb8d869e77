/*
 * Registers the fields shared by drawn graphics and takes their screen rect from the owning
 * object's resolved frame.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

ScreenRect Graphic::GetScreenRect() const {
    return ResolveFrame(GetGameObject()).rect;
}

}  // namespace engine
