/*
 * Works out the grid of tiles over the geometry and turns one tile's triangles into Detour data.
 * NavTiling::Over fixes the grid and the polygon budget; BuildNavTile then runs a tile through
 * Recast's stages, each needing the result of earlier ones. InputBounds and the voxel field both
 * take their border from BorderCells, so they cover the same square. Smart pointers own the
 * intermediate Recast objects, so a failing stage can simply return.
 */
#include "engine/navigation/nav_tile_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

namespace engine {

namespace {

// Detour's references hold the salt, tile index and polygon index in 32 bits; the salt needs
// at least 10 of them, and tiles get at most 14 (polygons keep 8 or more).
constexpr int kTileAndPolyBits = 22;
constexpr int kMaxTileBits = 14;
constexpr int kVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;

// Fewest bits that can number `count` items: 1 gives 0, 5 gives 3, 8 gives 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Recast objects must go back through their own free functions, not delete.
struct Freer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

NavTileResult Failed(NavTileResult result, const char* step) {
    result.error = fmt::format("tile ({}, {}): {} failed", result.tx, result.tz, step);
    return result;
}

}  // namespace

NavTiling NavTiling::Over(glm::vec3 min, glm::vec3 max, const NavMeshBuildSettings& settings) {
    NavTiling t;
    t.origin = min;
    t.extent = max;
    t.tileCells = std::max(1, static_cast<int>(settings.tileSize / settings.cellSize));
    for (;;) {
        t.tileWorldSize = static_cast<float>(t.tileCells) * settings.cellSize;
        t.tilesX = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / t.tileWorldSize)));
        t.tilesZ = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / t.tileWorldSize)));
        if (BitsFor(t.TileCount()) <= kMaxTileBits) break;
        // Doubling the side cuts the count to about a quarter. A 6400 m square in 32 m tiles is
        // 200 x 200 = 40000 tiles, 16 bits; at 64 m it is 10000 tiles, which fit in 14.
        t.tileCells *= 2;
    }
    t.maxTiles = 1 << BitsFor(t.TileCount());
    // Polygons get the bits the tile index leaves: 10000 tiles take 14 of the 22, so a tile can
    // hold 256; 1000 tiles take 10, which leaves room for 4096.
    t.maxPolysPerTile = 1 << (kTileAndPolyBits - BitsFor(t.TileCount()));
    return t;
}

// The radius in whole cells plus three spare: 0.4 / 0.2 + 3 = 5 cells, or 1 m. Eroding must see
// walls up to a radius outside the tile, or floors would not line up across tile edges.
int NavTiling::BorderCells(const NavMeshBuildSettings& settings) const {
    return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
}

void NavTiling::TileBounds(int tx, int tz, glm::vec3* min, glm::vec3* max) const {
    *min = {origin.x + tx * tileWorldSize, origin.y, origin.z + tz * tileWorldSize};
    *max = {min->x + tileWorldSize, extent.y, min->z + tileWorldSize};
}

void NavTiling::InputBounds(int tx, int tz, const NavMeshBuildSettings& settings, glm::vec3* min,
                            glm::vec3* max) const {
    TileBounds(tx, tz, min, max);
    const float border = static_cast<float>(BorderCells(settings)) * settings.cellSize;
    min->x -= border;
    min->z -= border;
    max->x += border;
    max->z += border;
}

// Ends in one of three ways: tile data, an error, or neither when the tile has no floor.
NavTileResult BuildNavTile(const NavTileInput& input, const NavTiling& tiling,
                           const NavMeshBuildSettings& s) {
    NavTileResult result;
    result.tx = input.tx;
    result.tz = input.tz;
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    if (triangleCount == 0) return result;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs against the agent: a
    // radius of 0.5 on 0.2 cells becomes 3 cells, a climb of 0.45 on 0.1 cells becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = tiling.tileCells;
    cfg.borderSize = tiling.BorderCells(s);
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    glm::vec3 min, max;
    tiling.InputBounds(input.tx, input.tz, s, &min, &max);
    // Room above the highest floor for an agent to stand.
    max.y += s.agentHeight;
    // Keeps a floor at the very bottom of the geometry inside the field instead of on its lower
    // face.
    min.y -= cfg.ch;
    std::copy(&min.x, &min.x + 3, cfg.bmin);
    std::copy(&max.x, &max.x + 3, cfg.bmax);

    rcContext ctx(false);
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return Failed(result, "heightfield");
    }
    // Zero is Recast's null area. Triangles that are too steep keep it but are still rasterised,
    // so they block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), vertexCount,
                            input.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), vertexCount, input.triangles.data(),
                              areas.data(), triangleCount, *solid, cfg.walkableClimb)) {
        return Failed(result, "rasterising");
    }
    // Has to run before the ledge filter, because it can make spans walkable again that the ledge
    // filter ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Failed(result, "compact heightfield");
    }
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        return Failed(result, "eroding by the agent radius");
    }
    // Regions are grown from the distance field, so that comes first. Passing borderSize keeps the
    // border cells out of the regions, and polygons end at the tile's own edge.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Failed(result, "regions");
    }
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Failed(result, "contours");
    }
    if (contours->nconts == 0) return result;  // nothing to stand on here
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Failed(result, "polygons");
    }
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Failed(result, "detail mesh");
    }
    if (polys->npolys == 0) return result;
    if (polys->nverts >= 0xffff) return Failed(result, "vertex budget (65535)");
    if (polys->npolys > tiling.maxPolysPerTile) {
        result.error = fmt::format("tile ({}, {}): {} polygons exceed the {} a tile can hold",
                                   input.tx, input.tz, polys->npolys, tiling.maxPolysPerTile);
        return result;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Reads the area before the next line overwrites it. Detour's default query filter skips
        // polygons with no flags set, so walkable ones need this bit.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = input.tx;
    params.tileY = input.tz;
    params.tileLayer = 0;
    // Recast took the border off when it traced the contours, so these are the tile's own sides,
    // not those in cfg.
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Detour copies the arrays into one block, so the meshes above may be freed on return.
    // NavTileResult does not free that block; whoever takes the result has to.
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) {
        return Failed(result, "Detour tile data");
    }
    return result;
}

}  // namespace engine
