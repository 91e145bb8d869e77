// The drawable grid of a Terrain: its height samples as square patches of triangles, each small
// enough for 16-bit indices and to be culled on its own. Normals are smoothed over neighbouring
// samples of the whole grid, so patch seams do not show; each cell splits along the diagonal
// from (ix, iz) to (ix + 1, iz + 1), as the physics and navigation triangles do.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "frontend/mesh_data.h"
#include "frontend/view_frustum.h"

namespace frontend {

struct TerrainPatch {
    MeshData mesh;          // positions relative to the terrain's corner
    BoundingSphere bounds;  // in the same space
};

// `heights` row by row (index iz * resolution + ix), `extent` the grid's size in x and z,
// `textureTiling` the repeats of the texture across the whole grid. Patches have at most
// `patchCells` cells per side. Nothing for fewer than 2 samples per side or too few heights.
std::vector<TerrainPatch> BuildTerrainPatches(const std::vector<float>& heights, int resolution,
                                              glm::vec2 extent, float textureTiling,
                                              int patchCells = 32);

}  // namespace frontend
