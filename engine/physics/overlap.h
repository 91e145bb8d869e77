#pragma once

#include "engine/physics/shapes.h"

namespace engine {

// True when the two shapes share at least one point (touching counts).
bool Overlaps(const Shape& a, const Shape& b);

}  // namespace engine
