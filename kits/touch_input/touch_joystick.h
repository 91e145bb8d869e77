// The on-screen movement stick: a thumb pressed inside its area drags the knob, and the knob's
// offset from the stick's centre is published as two virtual axes ("Horizontal" / "Vertical"
// by default), so the game reads the stick exactly like the WASD keys. Letting go returns the
// knob to the centre and the axes to 0. Each stick follows one finger at a time; other fingers
// on the screen go to other controls.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/input/virtual_controls.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace kits {

// Axis values for a knob `offset` canvas units from the centre (y up) of a stick whose full
// tilt is `range` away: clamped to the unit circle, 0 inside the dead zone (a fraction of the
// range) and rescaled beyond it so the values still reach 1 at the rim.
glm::vec2 StickAxes(glm::vec2 offset, float range, float deadZone);

class TouchJoystick : public engine::PointerTarget {
  public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    // The ring the knob moves in; empty means this object's own rect is the ring.
    engine::Ref<engine::RectTransform> stickBase;
    // The knob, a child of the ring anchored at its centre.
    engine::Ref<engine::RectTransform> knob;
    // Canvas units from the centre to full tilt.
    float movementRange = 70;
    // Fraction of the range that still reads 0, so a resting thumb does not creep.
    float deadZone = 0.12f;
    // The ring jumps under the thumb wherever it lands in the area, and goes home on release
    // (only for a stickBase of its own, not this object's rect).
    bool floating = true;

    static void Reflect(engine::TypeBuilder<TouchJoystick>& t);

    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;

    glm::vec2 Value() const { return value_; }
    bool IsHeld() const { return pointer_ >= 0; }

  private:
    engine::RectTransform* Base() const;
    void Follow(glm::vec2 screenPoint);
    void Release();
    void Publish(glm::vec2 value);

    std::shared_ptr<engine::VirtualAxis> horizontal_;
    std::shared_ptr<engine::VirtualAxis> vertical_;
    int pointer_ = -1;
    glm::vec2 value_{0, 0};
    glm::vec2 baseHome_{0, 0};  // where a floating ring was before the thumb moved it
};

}  // namespace kits
