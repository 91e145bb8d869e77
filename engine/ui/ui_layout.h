#pragma once
// Resolves any object's place on screen: through the RectTransforms of its parents up to its
// root canvas. An object without a RectTransform fills its parent; an object outside every
// canvas lays out against the whole screen at scale 1.

#include <glm/vec2.hpp>

#include "engine/ui/screen_rect.h"

namespace engine {

class Canvas;
class Object;

struct UiFrame {
    ScreenRect rect;
    float scale = 1.0f;
    const Canvas* canvas = nullptr;  // the root canvas, nullptr outside every canvas
};

// The screen a root canvas (or, with nullptr, a canvas-less object) lays out against: the UI
// system's screen size once set, else the canvas's reference resolution (headless default).
glm::vec2 ScreenSizeFor(const Object& object, const Canvas* rootCanvas);

// The frame of the world's screen before any object: the start of every resolution.
UiFrame ScreenFrame(const Object& anyObject);

// `child`'s frame given its parent's; how the draw list walks trees without re-resolving.
UiFrame ChildFrame(const UiFrame& parent, const Object& child);

UiFrame ResolveFrame(const Object& object);

}  // namespace engine
