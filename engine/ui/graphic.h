#pragma once
// Something the UI draws: a coloured rect (Image) or a label (Text). A graphic with
// raycastTarget set catches pointer presses at its screen rect.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);

    ScreenRect GetScreenRect() const;

  protected:
    // Only Image and Text are placed in scenes.
    Graphic() = default;
};

}  // namespace engine
