#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

ScreenRect Graphic::GetScreenRect() const {
    return ResolveFrame(GetGameObject()).rect;
}

}  // namespace engine
