// Actions held back to a later frame of the main loop: never the frame that posted them, and
// not before their real-time moment. The ads layer delivers its answers through it, and it is
// the executor games use to come back to the next frame from an ads callback.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kits {

class DeferredActions {
  public:
    // `frame` is the frame posting; `notBefore` a real-time moment (unscaled seconds).
    void Post(std::function<void()> action, int frame, double notBefore = 0);

    // Runs, in posting order, every action posted before `frame` whose moment has come; each in
    // the error boundary. Actions posted while this runs wait for a later frame.
    void RunDue(int frame, double now);

    size_t Pending() const { return entries_.size(); }

  private:
    struct Entry {
        std::function<void()> action;
        int frame;
        double notBefore;
    };
    std::vector<Entry> entries_;
};

}  // namespace kits
