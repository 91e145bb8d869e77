// A horse's pace as players and sounds know it. Each gait begins halfway between the speed of the
// cycle below it and its own, the way the figure's locomotion blend mixes them.
#pragma once

namespace kits {

enum class HorseGait { Stand = 0, Walk = 1, Trot = 2, Gallop = 3 };

// The gait at ground speed `speed` (m/s) for cycles authored at the three speeds given.
HorseGait GaitAtSpeed(float speed, float walkSpeed, float trotSpeed, float gallopSpeed);

}  // namespace kits
