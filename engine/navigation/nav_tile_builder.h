// Builds one tile of a navigation mesh from the triangles around it, with Recast: voxelise,
// drop what an agent cannot stand on or under, keep the agent's radius off walls and ledges,
// split the floor into regions and trace them as polygons with a detail mesh for heights. Pure
// work on its own data, so tiles build on worker threads side by side.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

// How a mesh's area is cut into square tiles, and the polygon budget of one tile: Detour's
// 32-bit references spend bits on the tile index, the polygon index and a salt of at least 10.
struct NavTiling {
    glm::vec3 origin{0};  // minimum corner of the geometry
    glm::vec3 extent{0};  // maximum corner of the geometry
    float tileWorldSize = 0;
    int tileCells = 0;  // cells per tile side
    int tilesX = 0;
    int tilesZ = 0;
    int maxTiles = 1;  // a power of two at least TileCount()
    int maxPolysPerTile = 0;

    // Tiles over [min, max]; tiles grow when there would be more than the references can count.
    static NavTiling Over(glm::vec3 min, glm::vec3 max, const NavMeshBuildSettings& settings);
    int TileCount() const { return tilesX * tilesZ; }
    int BorderCells(const NavMeshBuildSettings& settings) const;
    // The tile's own square, and that square grown by the border whose triangles it also reads.
    void TileBounds(int tx, int tz, glm::vec3* min, glm::vec3* max) const;
    void InputBounds(int tx, int tz, const NavMeshBuildSettings& settings, glm::vec3* min,
                     glm::vec3* max) const;
};

struct NavTileInput {
    int tx = 0;
    int tz = 0;
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each
};

struct NavTileResult {
    int tx = 0;
    int tz = 0;
    unsigned char* data = nullptr;  // Detour tile data (dtAlloc), null for a tile with no floor
    int size = 0;
    std::string error;  // why the tile failed; empty on success
};

NavTileResult BuildNavTile(const NavTileInput& input, const NavTiling& tiling,
                           const NavMeshBuildSettings& settings);

}  // namespace engine
