// Shows the touch-only controls (stick, look area ...) while the player plays by touch and
// hides them as soon as a keyboard, mouse or game controller is used, so a desktop player does
// not look at a stick they cannot use. Before any input they show on machines with a touch
// screen, or everywhere when visibleBeforeAnyInput is set.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace kits {

class TouchControlsVisibility : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> touchOnlyObjects;
    bool visibleBeforeAnyInput = false;

    static void Reflect(engine::TypeBuilder<TouchControlsVisibility>& t);

    void Update() override;

    bool ShowsTouchControls() const { return shown_; }

  private:
    bool WantsTouchControls() const;
    void Apply(bool show);

    bool shown_ = false;
    bool applied_ = false;  // the objects were set once, whatever they were before
};

}  // namespace kits
