/*
 * Keeps the connected game controllers open and merges them into one PadState. The constructor
 * opens those already plugged in, Handle follows later connections and removals, and Read polls
 * whatever is open at that moment. pads_ owns the SDL handles: a handle is closed either on
 * removal or in the destructor.
 */
#include "frontend/gamepad_devices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace frontend {

GamepadDevices::GamepadDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::LogInfo("game controllers: unavailable ({})", SDL_GetError());
        return;
    }
    // Must be set before the loop, since Open returns at once without it. If SDL could not start,
    // pads_ stays empty and Read gives an idle pad.
    started_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

GamepadDevices::~GamepadDevices() {
    // Pads are closed before the subsystem that serves them is shut down.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadDevices::Open(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also sends an added event for pads present at startup, which the constructor has already
    // opened; comparing instance ids avoids a second handle.
    for (SDL_GameController* pad : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    }
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_.push_back(pad);
        engine::LogInfo("game controller connected: {}",
                        SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
    }
}

bool GamepadDevices::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added event which is a device index, but for a removed one it is an instance id.
        Open(event.cdevice.which);
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(pads_, [&](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which) {
                return false;
            }
            SDL_GameControllerClose(pad);
            engine::LogInfo("game controller disconnected");
            return true;
        });
        return true;
    }
    return false;
}

PadState GamepadDevices::Read() const {
    PadState state;
    for (SDL_GameController* pad : pads_) {
        for (int b = 0; b < kPadButtonCount; ++b) {
            // A button counts as held if any pad holds it.
            if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) {
                state.buttons[static_cast<std::size_t>(b)] = true;
            }
        }
        for (int a = 0; a < kPadAxisCount; ++a) {
            const float value = static_cast<float>(SDL_GameControllerGetAxis(
                                    pad, static_cast<SDL_GameControllerAxis>(a))) /
                                32767.0f;
            float& merged = state.axes[static_cast<std::size_t>(a)];
            // The pad pushed furthest wins, so an idle second pad does not cancel the first.
            if (std::abs(value) > std::abs(merged)) merged = std::clamp(value, -1.0f, 1.0f);
        }
    }
    return state;
}

}  // namespace frontend
