// Watches everything that enters InputSystem from outside the world, and each frame's start:
// the recorder writes them down, a replay checks the world at the same points.
#pragma once

namespace engine {

struct InputEvent;
class World;

class InputTap {
  public:
    virtual ~InputTap() = default;
    // An event fed between frames, before it takes effect. Events the world's own components
    // feed during a frame, and those fed in reaction to another event (a button that presses a
    // virtual key), are not shown: replaying what came from outside brings them back.
    virtual void OnInput(const InputEvent& event) = 0;
    // A frame starts (the clock has advanced, nothing of the frame has run yet); the events
    // shown since the previous call take effect in this frame.
    virtual void OnFrameStart(World& world) = 0;
};

}  // namespace engine
