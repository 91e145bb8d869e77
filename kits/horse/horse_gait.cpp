/*
 * Tests the gaits from the fastest down; speeds of 1.7, 3.6 and 9 give thresholds of 6.3, 2.65 and
 * 0.425.
 */
#include "kits/horse/horse_gait.h"

namespace kits {

HorseGait GaitAtSpeed(float speed, float walkSpeed, float trotSpeed, float gallopSpeed) {
    if (speed >= (trotSpeed + gallopSpeed) / 2) return HorseGait::Gallop;
    if (speed >= (walkSpeed + trotSpeed) / 2) return HorseGait::Trot;
    if (speed >= walkSpeed / 4) return HorseGait::Walk;
    return HorseGait::Stand;
}

}  // namespace kits
