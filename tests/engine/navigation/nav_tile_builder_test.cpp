/*
 * Feeds hand-made triangles to the tile builder and checks that it either returns tile data or
 * refuses with an error, and that the tiling limits the number of tiles. No world or scene is
 * needed.
 */
#include "engine/navigation/nav_tile_builder.h"

#include <gtest/gtest.h>

#include <DetourAlloc.h>

namespace engine {
namespace {

// Two separate 4 m squares of floor in one 16 m tile.
NavTileInput TwoPads() {
    NavTileInput input;
    for (float x0 : {2.0f, 10.0f}) {
        // Vertices are stored as flat x, y, z floats, so a third of the size is the index of the
        // next vertex: 0 for the first pad, 4 for the second. The corner order makes the triangles
        // face up.
        const int first = static_cast<int>(input.vertices.size() / 3);
        for (auto [x, z] : {std::pair{x0, 2.0f}, {x0, 6.0f}, {x0 + 4, 6.0f}, {x0 + 4, 2.0f}}) {
            input.vertices.insert(input.vertices.end(), {x, 0, z});
        }
        input.triangles.insert(input.triangles.end(),
                               {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return input;
}

TEST(NavTileBuilder, BuildsAFloorAndRefusesATileOverItsPolygonBudget) {
    NavMeshBuildSettings settings;
    settings.tileSize = 16;
    NavTiling tiling = NavTiling::Over({0, -1, 0}, {16, 1, 16}, settings);
    ASSERT_EQ(tiling.TileCount(), 1);
    NavTileResult built = BuildNavTile(TwoPads(), tiling, settings);
    EXPECT_TRUE(built.error.empty()) << built.error;
    EXPECT_NE(built.data, nullptr);
    // The caller owns the data, and memory from Detour's allocator goes back through dtFree.
    dtFree(built.data);

    tiling.maxPolysPerTile = 1;  // each pad is at least one polygon
    NavTileResult refused = BuildNavTile(TwoPads(), tiling, settings);
    EXPECT_EQ(refused.data, nullptr);
    EXPECT_NE(refused.error.find("polygons exceed"), std::string::npos) << refused.error;
}

// The tiles have to grow beyond the 8 m asked for: 2^14 tiles make at most 128 × 128, so each must
// be at least 156.25 m wide. The last check makes sure that the limit is met by larger tiles and
// not by leaving part of the area uncovered.
TEST(NavTileBuilder, TilingKeepsTheTileCountWithinTheReferenceBits) {
    NavMeshBuildSettings settings;
    settings.tileSize = 8;
    // 20 km square: 2,500 × 2,500 tiles of 8 m would need 23 bits.
    const NavTiling tiling = NavTiling::Over({0, 0, 0}, {20000, 1, 20000}, settings);
    EXPECT_LE(tiling.TileCount(), 1 << 14);
    EXPECT_LE(tiling.TileCount(), tiling.maxTiles);
    EXPECT_GE(tiling.maxPolysPerTile, 1 << 8);
    EXPECT_GE(tiling.tileWorldSize * static_cast<float>(tiling.tilesX), 20000);
}

}  // namespace
}  // namespace engine
