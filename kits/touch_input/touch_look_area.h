// Looking around by touch: a finger dragged across the look area turns the camera. Its motion
// feeds the virtual axes "Mouse X" / "Mouse Y" (summed per frame, latched at the frame's start),
// the same names the mouse feeds, so cameras and the loadout screens' orbit views read one axis
// whatever the device. A drag only counts when it starts inside the screen region (the right half
// by default, leaving the left to the movement stick).
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/virtual_controls.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/pointer_target.h"

namespace kits {

class TouchLookArea : public engine::PointerTarget {
  public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    // Axis units per canvas unit dragged (the mouse gives 0.1 per pixel).
    float sensitivity = 0.1f;
    // Where on the screen a drag may start, as fractions of its width and height from the
    // top-left corner.
    glm::vec2 screenRegionMin{0.5f, 0.0f};
    glm::vec2 screenRegionMax{1.0f, 1.0f};
    // The mouse moves the look axes by itself; let its drags count too only where that is off.
    bool acceptMouse = false;

    static void Reflect(engine::TypeBuilder<TouchLookArea>& t);

    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;

    bool IsHeld() const { return pointer_ >= 0; }
    // Whether a press at this screen point may start a look drag.
    bool InRegion(glm::vec2 screenPoint) const;

  private:
    std::shared_ptr<engine::VirtualAxis> horizontal_;
    std::shared_ptr<engine::VirtualAxis> vertical_;
    int pointer_ = -1;
};

}  // namespace kits
