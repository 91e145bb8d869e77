#include "frontend/gamepad_devices.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace frontend {
namespace {

// SDL's own virtual joystick stands in for a plugged-in pad: a game-controller type gets a
// mapping of its own, so the whole path from SDL to PadState runs.
TEST(GamepadDevices, ReadsAVirtualControllerAndFollowsItsUnplugging) {
    GamepadDevices devices;
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    // Plugging arrives as an event, as from a real pad.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) devices.Handle(event);
    devices.Open(index);  // a second open of the same pad is ignored
    ASSERT_EQ(devices.Count(), 1);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    const PadState state = devices.Read();
    EXPECT_TRUE(state.Button(PadButton::A));
    EXPECT_FALSE(state.Button(PadButton::B));
    EXPECT_NEAR(state.Axis(PadAxis::LeftX), 1, 1e-3f);
    EXPECT_NEAR(state.Axis(PadAxis::RightTrigger), 1, 1e-3f);

    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    EXPECT_TRUE(devices.Handle(removed));
    EXPECT_EQ(devices.Count(), 0);
    EXPECT_FALSE(devices.Read().Button(PadButton::A));
}

}  // namespace
}  // namespace frontend
