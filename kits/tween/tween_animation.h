// What every tween of the kit offers whoever replays it: go back to the beginning and play
// again. Menus that re-open replay their entry animations through it.
#pragma once

namespace kits {

class TweenAnimation {
  public:
    virtual ~TweenAnimation() = default;
    virtual void Restart() = 0;
};

}  // namespace kits
