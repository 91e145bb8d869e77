/*
 * Turns one real frame length into the clock's scaled and unscaled fields, and swaps deltaTime
 * while a fixed step runs.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

double Time::BeginFrame(double unscaledDt) {
    unscaledDt = std::max(unscaledDt, 0.0);
    const double scale = std::max(timeScale, 0.0f);
    // A 1 s stall at timeScale 2 gives 0.666 s of scaled time, while unscaledTime still gains the
    // whole second.
    const double scaledDt = std::min(unscaledDt, maximumDeltaTime) * scale;
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(unscaledDt);
    unscaledFrameLength = unscaledDt;
    unscaledTime += unscaledDt;
    realtimeSinceStartup = unscaledTime;
    deltaTime = frameDeltaTime_ = static_cast<float>(scaledDt);
    time += scaledDt;
    return scaledDt;
}

void Time::EnterFixedStep() {
    deltaTime = static_cast<float>(fixedDeltaTime);
}

void Time::LeaveFixedStep() {
    deltaTime = frameDeltaTime_;
}

}  // namespace engine
