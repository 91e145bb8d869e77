#pragma once
// The root of a UI tree: lays its children out against a reference resolution scaled to the
// screen, and orders whole trees against each other by sortingOrder (higher draws on top).

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortingOrder = 0;
    // 0 scales with the screen width, 1 with its height, in between a weighted mix.
    float matchWidthOrHeight = 0.0f;
    // true: the whole reference area always fits on the screen, whatever its shape (the extra
    // room goes to the sides or top and bottom); matchWidthOrHeight is then not used.
    bool expand = false;

    static void Reflect(TypeBuilder<Canvas>& t);

    // A canvas under another canvas lays out as a plain rect of the outer one and shares its
    // scale and sorting; only a root canvas fills the screen.
    bool IsRootCanvas() const;
    // Canvas units to screen pixels at the current screen size.
    float ScaleFactor() const;
};

}  // namespace engine
