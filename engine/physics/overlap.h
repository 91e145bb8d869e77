#pragma once

#include "engine/physics/shapes.h"

namespace engine {

// True when the two shapes share at least one point (touching counts).
bool Overlaps(const Shape& a, const Shape& b);
// True when the shape touches the triangle's surface (either side).
bool Overlaps(const Triangle& triangle, const Shape& shape);

}  // namespace engine
