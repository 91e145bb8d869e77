#pragma once
// Shared state of the interactive widgets: whether they take input, and the tint their target
// graphic shows while normal, pressed or disabled. The tint is applied at draw time, so game
// code that sets an image's colour keeps its colour.

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_target.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    static void Reflect(TypeBuilder<ColorBlock>& t);
};

class Selectable : public PointerTarget {
  public:
    bool interactable = true;
    // The graphic that shows the tint; empty means the Image on this object.
    Ref<Image> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    static void Reflect(TypeBuilder<Selectable>& t);

    bool IsInteractable() const override;
    // Held down by the pointer right now.
    bool IsPressed() const;
    Image* TargetGraphic() const;
    // The colour multiplied into the target graphic's own colour when drawn.
    Color CurrentTint() const;

  protected:
    // Only the concrete widgets are placed in scenes.
    Selectable() = default;
};

}  // namespace engine
