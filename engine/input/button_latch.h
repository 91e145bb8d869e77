// One key or button as the game sees it during a frame. Presses and releases arrive whenever
// the device reports them; Latch() at the start of a frame turns them into this frame's
// down / held / up. A press and release that both land between two frames still give one
// frame of "down" (and held), and the "up" follows on the next frame, so no tap is lost.
#pragma once

namespace engine {

class ButtonLatch {
  public:
    void Press() {
        if (physical_) return;  // auto-repeat of a held key is not a new press
        physical_ = true;
        pressedSinceLatch_ = true;
    }

    void Release() {
        if (!physical_) return;
        physical_ = false;
        releasedSinceLatch_ = true;
    }

    void Latch() {
        down_ = up_ = false;
        if (releaseDeferred_) {
            held_ = false;
            up_ = true;
            releaseDeferred_ = false;
        }
        const bool wasHeld = held_;
        down_ = pressedSinceLatch_;
        if (releasedSinceLatch_ && wasHeld) up_ = true;
        held_ = physical_;
        if (down_ && !physical_) {
            held_ = true;
            releaseDeferred_ = true;
        }
        pressedSinceLatch_ = releasedSinceLatch_ = false;
    }

    bool Down() const { return down_; }
    bool Held() const { return held_; }
    bool Up() const { return up_; }

  private:
    bool physical_ = false;  // the device's state after the latest event
    bool pressedSinceLatch_ = false;
    bool releasedSinceLatch_ = false;
    bool releaseDeferred_ = false;  // tapped within one frame: report the up next frame
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
};

}  // namespace engine
