#pragma once
// A label drawn for one frame only, from a component's GUI pass: developer read-outs (a frame
// counter) that need no widget in the scene. Positions are screen pixels, as the draw list's.

#include <string>

#include "engine/core/color.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text.h"

namespace engine {

struct GuiLabel {
    ScreenRect rect;
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color{1, 1, 1, 1};
};

}  // namespace engine
