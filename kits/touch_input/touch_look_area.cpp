/*
 * Turns the drags of one pointer into motion added to two virtual axes. A press claims the pointer
 * if it starts inside the region, and fetches the axes that later drags feed. Since only motion is
 * added and no position is held, lifting or disabling just forgets the pointer, with nothing to
 * reset.
 */
#include "kits/touch_input/touch_look_area.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace kits {

void TouchLookArea::Reflect(engine::TypeBuilder<TouchLookArea>& t) {
    t.Field("horizontalAxisName", &TouchLookArea::horizontalAxisName);
    t.Field("verticalAxisName", &TouchLookArea::verticalAxisName);
    t.Field("sensitivity", &TouchLookArea::sensitivity);
    t.Field("screenRegionMin", &TouchLookArea::screenRegionMin);
    t.Field("screenRegionMax", &TouchLookArea::screenRegionMax);
    t.Field("acceptMouse", &TouchLookArea::acceptMouse);
}

void TouchLookArea::OnDisable() {
    pointer_ = -1;
}

bool TouchLookArea::InRegion(glm::vec2 screenPoint) const {
    const engine::ScreenRect screen = engine::ScreenFrame(GetGameObject()).rect;
    // Without a size the point cannot be expressed as a fraction, so no drag starts.
    if (!(screen.w > 0 && screen.h > 0)) return false;
    const glm::vec2 at{(screenPoint.x - screen.x) / screen.w,
                       (screenPoint.y - screen.y) / screen.h};
    // The edges count as inside. On a screen 1920 wide with the default region, x = 960 gives 0.5
    // and is accepted, while x = 480 gives 0.25 and is refused.
    return at.x >= screenRegionMin.x && at.x <= screenRegionMax.x && at.y >= screenRegionMin.y &&
           at.y <= screenRegionMax.y;
}

void TouchLookArea::OnPointerDown(const engine::PointerEvent& event) {
    if (IsHeld()) return;
    const bool mouse = event.pointerId == engine::UiSystem::kMousePointer;
    if (mouse && !acceptMouse) return;
    if (!InRegion(event.position)) return;
    pointer_ = event.pointerId;
    auto& controls = engine::InputSystem::Of(GetWorld()).GetVirtualControls();
    // Fetched at every press, so a changed axis name takes effect with the next drag, not the
    // current one.
    horizontal_ = controls.RegisterVirtualAxis(horizontalAxisName);
    vertical_ = controls.RegisterVirtualAxis(verticalAxisName);
    if (!mouse) engine::InputSystem::Of(GetWorld()).NoteDeviceUsed(engine::InputDevice::Touch);
}

void TouchLookArea::OnDrag(const engine::PointerEvent& event) {
    // The region is not tested again, so a drag may wander out of it and still turn the view.
    if (event.pointerId != pointer_) return;
    // Example: at scale 2 and sensitivity 0.1, a drag of 40 screen units is 20 canvas units and
    // adds 2 to the axis. The lower limit prevents a division by zero.
    const float scale = std::max(engine::ResolveFrame(GetGameObject()).scale, 1e-6f);
    // Screen y grows downward; the look axes, like the mouse's, grow upward.
    if (horizontal_) horizontal_->AddMotion(event.delta.x / scale * sensitivity);
    if (vertical_) vertical_->AddMotion(-event.delta.y / scale * sensitivity);
}

void TouchLookArea::OnPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId == pointer_) pointer_ = -1;
}

}  // namespace kits
