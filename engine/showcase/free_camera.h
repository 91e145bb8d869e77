// A camera a developer flies around a scene with, for looking at the world, benchmarks and
// screenshots: W/A/S/D move, Q/E go down/up, Shift goes faster, the mouse looks while the right
// button is held (or the arrow keys look). It reads the engine's input model only, and it flies
// on real time, so it still moves while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/reflection/type_builder.h"

namespace engine {

class FreeCamera : public Component {
  public:
    float moveSpeed = 8;        // metres per second
    float fastMultiplier = 4;   // while Shift is held
    float lookSensitivity = 2;  // degrees per unit of the "Mouse X" / "Mouse Y" axes
    float keyLookSpeed = 90;    // degrees per second with the arrow keys

    static void Reflect(TypeBuilder<FreeCamera>& t);

    void Awake() override;
    void Update() override;

    // Heading in degrees (0 looks along +z, 90 along +x) and pitch (positive looks down).
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }

  private:
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace engine
