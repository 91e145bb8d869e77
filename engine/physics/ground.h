// Physics against a Terrain's heightfield: the ground is solid below its surface over the
// grid's x / z extent (down to a terrain height, at least a metre, under its lowest sample), and
// its faces are the triangles the terrain hands out, so rays, sweeps,
// overlaps and the character move all see the same surface the renderer and navigation use.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/ray_shapes.h"
#include "engine/physics/shape_cast.h"
#include "engine/physics/shapes.h"

namespace engine {

class Terrain;

// The box the ground fills: the grid's extent, from its solid depth to its highest sample.
Aabb GroundBounds(const Terrain& terrain);

// Appends the faces under the x / z extent of `region`.
void CollectGroundFaces(const Terrain& terrain, const Aabb& region, std::vector<Triangle>& out);

// Where the ray (unit direction) first comes down onto the surface, walking the grid cells
// under it in order. A ray starting below the surface does not see it.
std::optional<ShapeRayHit> RaycastGround(const Terrain& terrain, glm::vec3 origin,
                                         glm::vec3 direction, float maxDistance);

// Whether the shape touches the surface or lies under it.
bool OverlapsGround(const Terrain& terrain, const Shape& shape);

// First touch of a swept capsule with the surface.
std::optional<ShapeCastHit> CastGround(const Terrain& terrain, const Capsule& mover,
                                       glm::vec3 direction, float maxDistance);

}  // namespace engine
