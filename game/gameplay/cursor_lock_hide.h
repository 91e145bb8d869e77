// Hides the pointer and keeps it held in the window for mouse-look play.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace game {

class CursorLockHide : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<CursorLockHide>& t);

    void Start() override;
    // Every frame, since a focus change or a menu may have let the cursor go.
    void Update() override;
};

}  // namespace game
