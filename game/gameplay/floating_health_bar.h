// Holds a screen-space bar over a point of a character in the 3D world: the health bar that
// floats over a wave enemy's head. It sits on the bar's own root canvas, projects the point
// through the main camera every frame and hides the canvas while the point is behind the camera
// or too far away to read.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace game {

class FloatingHealthBar : public engine::Component {
  public:
    // The bar placed over the point: anchored at the canvas's lower-left corner, its pivot at
    // the bottom middle, so it stands on the point.
    engine::Ref<engine::RectTransform> bar;
    // The point above this object, in world units (over the head, clear of the hood or helmet).
    glm::vec3 worldOffset{0.0f, 2.1f, 0.0f};
    // Beyond this many metres from the camera the bar is not shown.
    float maxDistance = 40.0f;

    static void Reflect(engine::TypeBuilder<FloatingHealthBar>& t);

    void LateUpdate() override;

    bool IsShown() const { return shown_; }

  private:
    void Show(bool shown);

    bool shown_ = true;
};

}  // namespace game
