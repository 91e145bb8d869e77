// The easing curves every tween of the kit shares.
#pragma once

namespace kits {

enum class TweenEase { Linear = 0, EaseInOut = 1, EaseOut = 2 };

// `t` (0 to 1, the share of the tween's time gone) bent by the curve; 0 and 1 stay put.
float Eased(TweenEase ease, float t);

}  // namespace kits
