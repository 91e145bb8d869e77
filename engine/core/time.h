// The world's clock. Fields are read by game code; the world advances them each frame.
#pragma once

namespace engine {

class Time {
  public:
    // Scales game time; 0 pauses scaled time, scaled waits and fixed steps.
    float timeScale = 1;
    // Scaled length of this frame (capped at maximumDeltaTime before scaling). Reads
    // fixedDeltaTime during fixed update.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // This frame's length exactly as the frame was started with, so a replay repeats it bit
    // for bit.
    double unscaledFrameLength = 0;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real (or virtual real) seconds since start
    double realtimeSinceStartup = 0;
    double fixedDeltaTime = 0.02;
    // At most this much frame time is caught up per frame, so a long stall does not turn into a
    // burst of hundreds of fixed steps.
    double maximumDeltaTime = 0.333;
    int frameCount = 0;

    // Starts a frame of `unscaledDt` real seconds: updates every field above and returns the
    // scaled time the fixed steps have to catch up on.
    double BeginFrame(double unscaledDt);
    // deltaTime reads fixedDeltaTime between these two.
    void EnterFixedStep();
    void LeaveFixedStep();

  private:
    float frameDeltaTime_ = 0;
};

}  // namespace engine
