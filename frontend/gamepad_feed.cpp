/*
 * Each Apply call compares the pad's buttons and triggers with their state on the previous call
 * and passes only the changes to Hold, which counts the holders of each virtual button name.
 * Sticks go through StickValue and are summed afresh into axes_ on every call. ReleaseAll clears
 * both the counts and the remembered states, so the next Apply treats a control that is still down
 * as newly pressed.
 */
#include "frontend/gamepad_feed.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/input/input_system.h"

namespace frontend {
namespace {

// The other axis of the same stick, for the round dead zone; triggers have none.
std::optional<PadAxis> Partner(PadAxis axis) {
    switch (axis) {
        case PadAxis::LeftX:
            return PadAxis::LeftY;
        case PadAxis::LeftY:
            return PadAxis::LeftX;
        case PadAxis::RightX:
            return PadAxis::RightY;
        case PadAxis::RightY:
            return PadAxis::RightX;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The sizes come from bindings_ because the parameter has been moved from by then; this relies on
// bindings_ being declared before both vectors.
GamepadFeed::GamepadFeed(GamepadBindings bindings)
    : bindings_(std::move(bindings)),
      buttonWas_(bindings_.buttons.size(), false),
      triggerWas_(bindings_.triggers.size(), false) {
    for (const PadAxisBinding& axis : bindings_.axes) {
        // Bindings that share an axis name get a single slot, in which Apply adds them up.
        const bool known = std::any_of(axes_.begin(), axes_.end(),
                                       [&](const auto& entry) { return entry.first == axis.name; });
        if (!known) axes_.emplace_back(axis.name, 0.0f);
    }
}

// The dead zone is measured on the length of the whole stick, so a small sideways part survives a
// strong push. With a dead zone of 0.2, (0.6, 0) gives 1 * 0.4 / 0.8 = 0.5. A corner reading of
// (1, 1) has length 1.41, and the cap at 1 leaves 0.71 per axis.
float GamepadFeed::StickValue(const PadState& state, PadAxis axis) const {
    const float value = std::clamp(state.Axis(axis), -1.0f, 1.0f);
    const auto partner = Partner(axis);
    if (!partner) return value;
    const glm::vec2 stick{value, std::clamp(state.Axis(*partner), -1.0f, 1.0f)};
    const float length = glm::length(stick);
    const float dead = bindings_.deadZone;
    // A centred stick leaves here too, before the division by its length.
    if (length <= dead) return 0;
    // Rescaled so the value still reaches 1 at full tilt.
    return value / length * std::min(1.0f, (length - dead) / (1 - dead));
}

void GamepadFeed::Hold(engine::InputSystem& input, const std::string& name, bool down) {
    auto it = held_.find(name);
    if (it == held_.end()) {
        it = held_.emplace(name, Held{input.GetVirtualControls().RegisterVirtualButton(name), 0})
                 .first;
    }
    Held& held = it->second;
    if (down) {
        // Only the step from 0 to 1 holders presses and only the step from 1 to 0 releases; a
        // release without a holder is ignored.
        if (held.holders++ == 0) held.button->Pressed();
    } else if (held.holders > 0 && --held.holders == 0) {
        held.button->Released();
    }
}

const std::vector<std::pair<std::string, float>>& GamepadFeed::Apply(const PadState& state,
                                                                     float seconds,
                                                                     engine::InputSystem& input) {
    bool used = false;
    for (std::size_t i = 0; i < bindings_.buttons.size(); ++i) {
        const bool down = state.Button(bindings_.buttons[i].button);
        // Set for as long as a control is down, not just on the change.
        used |= down;
        if (down == buttonWas_[i]) continue;
        buttonWas_[i] = down;
        for (const std::string& name : bindings_.buttons[i].names) Hold(input, name, down);
    }
    for (std::size_t i = 0; i < bindings_.triggers.size(); ++i) {
        const bool down = state.Axis(bindings_.triggers[i].axis) >= bindings_.triggerThreshold;
        used |= down;
        if (down == triggerWas_[i]) continue;
        triggerWas_[i] = down;
        for (const std::string& name : bindings_.triggers[i].names) Hold(input, name, down);
    }
    for (auto& [name, value] : axes_) value = 0;
    for (const PadAxisBinding& binding : bindings_.axes) {
        const float stick = StickValue(state, binding.axis);
        used |= stick != 0;
        // A per-second binding is scaled by the frame time: stick 0.5, scale 10 and 0.02 s add
        // 0.1.
        const float value = stick * binding.scale * (binding.perSecond ? seconds : 1.0f);
        for (auto& [name, sum] : axes_) {
            if (name == binding.name) sum += value;
        }
    }
    if (used) input.NoteDeviceUsed(engine::InputDevice::Gamepad);
    return axes_;
}

void GamepadFeed::ReleaseAll() {
    for (auto& [name, held] : held_) {
        if (held.holders > 0) held.button->Released();
        held.holders = 0;
    }
    std::fill(buttonWas_.begin(), buttonWas_.end(), false);
    std::fill(triggerWas_.begin(), triggerWas_.end(), false);
}

}  // namespace frontend
