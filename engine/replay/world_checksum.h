// One number for the state of a world, for telling whether a replay still follows its
// recording: every active object's name path and world transform, every component's type,
// enabled flag and own HashState (texts, health), the preferences, the clock and the random
// generator.
#pragma once

#include <cstdint>

namespace engine {

class World;

// Positions and scales count to a tenth of a millimetre, rotations to a hundred-thousandth of
// a quaternion component, health and other floats as their components round them.
uint64_t WorldChecksum(const World& world);

}  // namespace engine
