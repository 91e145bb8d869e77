/*
 * Follows one pointer from press to release and publishes the knob's offset as two virtual axes. A
 * press claims the pointer, may move the ring under it, and calls Follow, as each drag does.
 * Lifting or disabling goes through Release, which undoes all of it. Pointer positions are in
 * screen units with y down, anchored positions in canvas units with y up, so offsets are divided
 * by the frame's scale and flipped in y.
 */
#include "kits/touch_input/touch_joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace kits {

glm::vec2 StickAxes(glm::vec2 offset, float range, float deadZone) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // ranges.
    if (!(range > 0)) return {0, 0};
    glm::vec2 tilt = offset / range;
    const float length = glm::length(tilt);
    if (!(length > 0)) return {0, 0};
    if (length > 1) tilt /= length;
    // The upper limit of 0.99 keeps 1 - dead above zero for the division below.
    const float dead = std::clamp(deadZone, 0.0f, 0.99f);
    const float shown = std::min(length, 1.0f);
    if (shown <= dead) return {0, 0};
    // Example: range 70, dead zone 0.12 and offset (39.2, 0) give a tilt of 0.56, and (0.56 -
    // 0.12) / 0.88 = 0.5, so the result is (0.5, 0).
    return tilt / shown * ((shown - dead) / (1 - dead));
}

void TouchJoystick::Reflect(engine::TypeBuilder<TouchJoystick>& t) {
    t.Field("horizontalAxisName", &TouchJoystick::horizontalAxisName);
    t.Field("verticalAxisName", &TouchJoystick::verticalAxisName);
    t.Field("stickBase", &TouchJoystick::stickBase);
    t.Field("knob", &TouchJoystick::knob);
    t.Field("movementRange", &TouchJoystick::movementRange);
    t.Field("deadZone", &TouchJoystick::deadZone);
    t.Field("floating", &TouchJoystick::floating);
}

void TouchJoystick::OnDisable() {
    Release();
}

engine::RectTransform* TouchJoystick::Base() const {
    if (engine::RectTransform* base = stickBase.Get()) return base;
    return GetComponent<engine::RectTransform>();
}

void TouchJoystick::OnPointerDown(const engine::PointerEvent& event) {
    if (IsHeld()) return;
    pointer_ = event.pointerId;
    engine::InputSystem::Of(GetWorld())
        .NoteDeviceUsed(event.pointerId == engine::UiSystem::kMousePointer
                            ? engine::InputDevice::KeyboardMouse
                            : engine::InputDevice::Touch);
    engine::RectTransform* base = Base();
    // Only a ring separate from this object moves; moving the object's own rect would shift the
    // area that takes the touches.
    if (floating && base && base != GetComponent<engine::RectTransform>()) {
        const engine::UiFrame frame = engine::ResolveFrame(base->GetGameObject());
        const glm::vec2 centre{frame.rect.CenterX(), frame.rect.CenterY()};
        const glm::vec2 move = (event.position - centre) / std::max(frame.scale, 1e-6f);
        // Saved before the move so Release can put the ring back. Example: at scale 2, a press 40
        // right of and 20 below the centre gives a move of (20, 10), and the anchor shifts by (20,
        // -10).
        baseHome_ = base->anchoredPosition;
        base->anchoredPosition += glm::vec2(move.x, -move.y);
    }
    // Comes after the ring's move, because Follow resolves the ring's frame again and measures
    // from there.
    Follow(event.position);
}

void TouchJoystick::OnDrag(const engine::PointerEvent& event) {
    if (event.pointerId == pointer_) Follow(event.position);
}

void TouchJoystick::OnPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId == pointer_) Release();
}

void TouchJoystick::Follow(glm::vec2 screenPoint) {
    engine::RectTransform* base = Base();
    if (!base) return;
    const engine::UiFrame frame = engine::ResolveFrame(base->GetGameObject());
    const glm::vec2 centre{frame.rect.CenterX(), frame.rect.CenterY()};
    const glm::vec2 screenOffset = (screenPoint - centre) / std::max(frame.scale, 1e-6f);
    const glm::vec2 offset{screenOffset.x, -screenOffset.y};
    Publish(StickAxes(offset, movementRange, deadZone));
    if (engine::RectTransform* k = knob.Get()) {
        const float length = glm::length(offset);
        // The knob stops at the rim but ignores the dead zone, so it follows small movements while
        // the axes still read 0.
        k->anchoredPosition = length > movementRange ? offset * (movementRange / length) : offset;
    }
}

void TouchJoystick::Release() {
    const bool wasHeld = IsHeld();
    pointer_ = -1;
    // A disable without a hold must stop here, or the ring would be sent to a baseHome_ that no
    // press had saved.
    if (!wasHeld) return;
    Publish({0, 0});
    if (engine::RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
    engine::RectTransform* base = Base();
    if (floating && base && base != GetComponent<engine::RectTransform>()) {
        base->anchoredPosition = baseHome_;
    }
}

void TouchJoystick::Publish(glm::vec2 value) {
    value_ = value;
    // Looked up here rather than on enable, so names set by code after waking still count.
    auto& controls = engine::InputSystem::Of(GetWorld()).GetVirtualControls();
    if (!horizontal_ || horizontal_->GetName() != horizontalAxisName) {
        horizontal_ = controls.RegisterVirtualAxis(horizontalAxisName);
    }
    if (!vertical_ || vertical_->GetName() != verticalAxisName) {
        vertical_ = controls.RegisterVirtualAxis(verticalAxisName);
    }
    if (horizontal_) horizontal_->Update(value.x);
    if (vertical_) vertical_->Update(value.y);
}

}  // namespace kits
