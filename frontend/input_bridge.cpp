/*
 * Handle translates one SDL event at a time: keys and the right and middle mouse buttons are
 * pressed or released on the input system, while pointer, text and scroll input goes in as fed
 * events. The left button and one tracked finger share the three Pointer methods and pointerHeld_.
 * Mouse motion and wheel turns pile up in motion_ and wheel_ until BeginFrame writes them out as
 * axes and clears them. Handle should therefore see a frame's events before BeginFrame runs.
 */
#include "frontend/input_bridge.h"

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

// False when the world has no UI system.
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

void InputBridge::PointerDown(engine::World& world, glm::vec2 p) {
    pointerHeld_ = true;
    Feed(world, {.kind = engine::InputEventKind::PointerDown, .position = p});
}

void InputBridge::PointerUp(engine::World& world, glm::vec2 p) {
    // An up without a matching down, such as a press that began elsewhere, is dropped.
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    Feed(world, {.kind = engine::InputEventKind::PointerUp, .position = p});
}

void InputBridge::PointerMove(engine::World& world, glm::vec2 p) {
    // The same motion is a drag while the pointer is held and a plain position otherwise.
    Feed(world, {.kind = pointerHeld_ ? engine::InputEventKind::PointerDrag
                                      : engine::InputEventKind::MousePosition,
                 .position = p});
}

void InputBridge::Handle(const SDL_Event& event, engine::World& world, glm::vec2 toUi) {
    auto* input = world.GetSystem<engine::InputSystem>();
    switch (event.type) {
        case SDL_QUIT:
            world.RequestQuit();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Comes before the repeat check below, so holding Backspace keeps deleting, whereas
            // the key itself is pressed just once. The key press still reaches the input system
            // while typing.
            if (down && Typing(world)) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    Feed(world, {.kind = engine::InputEventKind::Backspace});
                }
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    Feed(world, {.kind = engine::InputEventKind::Submit});
                }
            }
            if (event.key.repeat || !input) return;
            // Keys without a mapping are ignored.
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
            // SDL also makes mouse events out of touches. The finger cases handle those, so taking
            // them here would count each touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p = glm::vec2(event.button.x, event.button.y) * toUi;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    PointerDown(world, p);
                } else {
                    PointerUp(world, p);
                }
            } else if (input && (event.button.button == SDL_BUTTON_RIGHT ||
                                 event.button.button == SDL_BUTTON_MIDDLE)) {
                // The left button has no key here because it travels the pointer path instead.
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
            // Several motion events in one frame add up. SDL's y grows downwards, so it is negated
            // to make upward motion positive; these are raw window units, not scaled by toUi.
            motion_ += glm::vec2(event.motion.xrel, -event.motion.yrel);
            PointerMove(world, glm::vec2(event.motion.x, event.motion.y) * toUi);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            wheel_ += event.wheel.preciseY;
            if (input) {
                // The scroll is placed at the input system's current mouse position. A wheel step
                // of 1 gives a delta of (0, -40).
                input->Feed({.kind = engine::InputEventKind::Scroll,
                             .position = input->GetMousePosition(),
                             .delta = glm::vec2(event.wheel.preciseX, -event.wheel.preciseY) *
                                      kWheelPixels});
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The first finger down is the pointer; others are the touch-input kit's business.
            if (event.type == SDL_FINGERDOWN && fingerDown_) return;
            // Moves and lifts count only for the tracked finger. A second finger already down does
            // not take over when the first lifts; the next new touch does.
            if (event.type != SDL_FINGERDOWN &&
                (!fingerDown_ || event.tfinger.fingerId != finger_)) {
                return;
            }
            auto* ui = world.GetSystem<engine::UiSystem>();
            const glm::vec2 screen =
                ui && ui->GetScreenSize() ? *ui->GetScreenSize() : glm::vec2(0);
            // SDL reports touches as fractions of the window, so they are scaled by the UI's
            // screen size rather than by toUi: 0.25 on a width of 1920 is 480. Without a known
            // size the point is (0, 0).
            const glm::vec2 p{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
            if (event.type == SDL_FINGERDOWN) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
                PointerDown(world, p);
            } else if (event.type == SDL_FINGERUP) {
                fingerDown_ = false;
                PointerUp(world, p);
            } else {
                PointerMove(world, p);
            }
            return;
        }
        default:
            return;
    }
}

void InputBridge::BeginFrame(engine::World& world) {
    if (auto* input = world.GetSystem<engine::InputSystem>()) {
        // Written even when zero, so last frame's value does not linger. Moving 30 right and 10 up
        // gives 3.0 and 1.0.
        input->SetAxis("Mouse X", motion_.x * kMouseAxisPerPixel);
        input->SetAxis("Mouse Y", motion_.y * kMouseAxisPerPixel);
        input->SetAxis("Mouse ScrollWheel", wheel_ * kMouseAxisPerPixel);
    }
    // Cleared even without an input system, so motion cannot build up and arrive later in one
    // jump.
    motion_ = {0, 0};
    wheel_ = 0;
    const bool typing = Typing(world);
    // SDL sends text events only while text input is active. Comparing with its current state
    // limits the calls to changes of focus.
    if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace frontend
