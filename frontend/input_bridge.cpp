#include "frontend/input_bridge.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "frontend/key_map.h"

namespace frontend {
namespace {

// Matches the usual editor's mouse axis sensitivity: 0.1 per pixel of motion.
constexpr float kMouseAxisPerPixel = 0.1f;
// Pixels a wheel notch scrolls a list.
constexpr float kWheelPixels = 40.0f;

bool Typing(engine::World& world) {
    auto* ui = world.GetSystem<engine::UiSystem>();
    return ui && ui->FocusedInput();
}

// Everything goes in through the input system's one door (which passes the pointer path and
// text on to the UI), so recordings see it.
void Feed(engine::World& world, const engine::InputEvent& event) {
    if (auto* input = world.GetSystem<engine::InputSystem>()) input->Feed(event);
}

}  // namespace

void InputBridge::EnableGamepads(GamepadBindings bindings) {
    gamepadFeed_ = GamepadFeed(std::move(bindings));
    gamepads_ = std::make_unique<GamepadDevices>();
}

int InputBridge::PointerOf(SDL_FingerID finger) const {
    for (const auto& [id, pointer] : fingers_) {
        if (id == finger) return pointer;
    }
    return -1;
}

void InputBridge::Finger(engine::World& world, const SDL_TouchFingerEvent& finger, Uint32 type) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (!input) return;
    input->NoteDeviceUsed(engine::InputDevice::Touch);
    const glm::vec2 screen = input->GetScreenSize().value_or(glm::vec2(0));
    const glm::vec2 p{finger.x * screen.x, finger.y * screen.y};
    int pointer = PointerOf(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (pointer < 0) {
            // The lowest id not in use, so ids stay small however many taps a run sees.
            pointer = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& f) { return f.second == pointer; })) {
                ++pointer;
            }
            fingers_.emplace_back(finger.fingerId, pointer);
        }
        if (!primaryDown_) {
            primaryDown_ = true;
            primaryFinger_ = finger.fingerId;
            input->SetMousePosition(p);
            input->PressKey(engine::KeyCode::Mouse0);
        }
        input->Feed({.kind = engine::InputEventKind::TouchDown,
                     .value = static_cast<float>(pointer),
                     .position = p});
        return;
    }
    if (pointer < 0) return;
    const bool primary = primaryDown_ && finger.fingerId == primaryFinger_;
    if (primary) input->SetMousePosition(p);
    if (type == SDL_FINGERUP) {
        std::erase_if(fingers_, [&](const auto& f) { return f.first == finger.fingerId; });
        if (primary) {
            primaryDown_ = false;
            input->ReleaseKey(engine::KeyCode::Mouse0);
        }
        input->Feed({.kind = engine::InputEventKind::TouchUp,
                     .value = static_cast<float>(pointer),
                     .position = p});
    } else {
        input->Feed({.kind = engine::InputEventKind::TouchDrag,
                     .value = static_cast<float>(pointer),
                     .position = p});
    }
}

void InputBridge::PointerDown(engine::World& world, glm::vec2 p) {
    pointerHeld_ = true;
    Feed(world, {.kind = engine::InputEventKind::PointerDown, .position = p});
}

void InputBridge::PointerUp(engine::World& world, glm::vec2 p) {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    Feed(world, {.kind = engine::InputEventKind::PointerUp, .position = p});
}

void InputBridge::PointerMove(engine::World& world, glm::vec2 p) {
    Feed(world, {.kind = pointerHeld_ ? engine::InputEventKind::PointerDrag
                                      : engine::InputEventKind::MousePosition,
                 .position = p});
}

void InputBridge::Handle(const SDL_Event& event, engine::World& world, glm::vec2 toUi) {
    auto* input = world.GetSystem<engine::InputSystem>();
    if (gamepads_ && gamepads_->Handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            world.RequestQuit();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (down && Typing(world)) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    Feed(world, {.kind = engine::InputEventKind::Backspace});
                }
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    Feed(world, {.kind = engine::InputEventKind::Submit});
                }
            }
            if (event.key.repeat || !input) return;
            input->NoteDeviceUsed(engine::InputDevice::KeyboardMouse);
            if (auto key = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode)) {
                if (down) {
                    input->PressKey(*key);
                } else {
                    input->ReleaseKey(*key);
                }
            }
            return;
        }
        case SDL_TEXTINPUT:
            Feed(world, {.kind = engine::InputEventKind::Text, .name = event.text.text});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p = glm::vec2(event.button.x, event.button.y) * toUi;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (input) input->NoteDeviceUsed(engine::InputDevice::KeyboardMouse);
            if (event.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    PointerDown(world, p);
                } else {
                    PointerUp(world, p);
                }
            } else if (input && (event.button.button == SDL_BUTTON_RIGHT ||
                                 event.button.button == SDL_BUTTON_MIDDLE)) {
                const engine::KeyCode key = event.button.button == SDL_BUTTON_RIGHT
                                                ? engine::KeyCode::Mouse1
                                                : engine::KeyCode::Mouse2;
                if (down) {
                    input->PressKey(key);
                } else {
                    input->ReleaseKey(key);
                }
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            if (input) input->NoteDeviceUsed(engine::InputDevice::KeyboardMouse);
            motion_ += glm::vec2(event.motion.xrel, -event.motion.yrel);
            PointerMove(world, glm::vec2(event.motion.x, event.motion.y) * toUi);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            wheel_ += event.wheel.preciseY;
            if (input) {
                input->Feed({.kind = engine::InputEventKind::Scroll,
                             .position = input->GetMousePosition(),
                             .delta = glm::vec2(event.wheel.preciseX, -event.wheel.preciseY) *
                                      kWheelPixels});
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Finger(world, event.tfinger, event.type);
            return;
        default:
            return;
    }
}

void InputBridge::BeginFrame(engine::World& world) {
    if (auto* input = world.GetSystem<engine::InputSystem>()) {
        float look[3] = {motion_.x * kMouseAxisPerPixel, motion_.y * kMouseAxisPerPixel,
                         wheel_ * kMouseAxisPerPixel};
        constexpr const char* kMouseAxes[3] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};
        if (gamepads_) {
            const std::uint64_t now = SDL_GetPerformanceCounter();
            const double seconds = lastPadTick_
                                       ? static_cast<double>(now - lastPadTick_) /
                                             static_cast<double>(SDL_GetPerformanceFrequency())
                                       : 1.0 / 60;
            lastPadTick_ = now;
            if (gamepads_->Count() == 0 && gamepadCount_ > 0) gamepadFeed_.ReleaseAll();
            gamepadCount_ = gamepads_->Count();
            // A long stall (a breakpoint, a dragged window) must not fling the camera round.
            const float dt = static_cast<float>(std::min(seconds, 0.1));
            for (const auto& [name, value] : gamepadFeed_.Apply(gamepads_->Read(), dt, *input)) {
                bool mouseAxis = false;
                for (int i = 0; i < 3; ++i) {
                    if (name == kMouseAxes[i]) {
                        look[i] += value;
                        mouseAxis = true;
                    }
                }
                if (!mouseAxis) input->SetAxis(name, value);
            }
        }
        for (int i = 0; i < 3; ++i) input->SetAxis(kMouseAxes[i], look[i]);
        input->SetTouchScreenPresent(SDL_GetNumTouchDevices() > 0);
    }
    motion_ = {0, 0};
    wheel_ = 0;
    const bool typing = Typing(world);
    if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace frontend
