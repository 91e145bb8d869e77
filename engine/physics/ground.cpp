/*
 * Answers physics queries against a terrain's height grid: bounds, faces, rays, overlaps and
 * capsule casts. Region queries go through ForEachFace, which turns an x / z extent into a range
 * of cells, while the ray cast walks cell by cell along its own path. Both take their triangles
 * from CellFaces, so they see the same surface. Faces are only a thin sheet, so the ray and
 * overlap queries also compare against HeightAt to treat what lies beneath as solid.
 */
#include "engine/physics/ground.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/overlap.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

// How far under its lowest sample the ground stays solid, at the least (else a terrain's
// height): deep enough that nothing sunk into it by a step's motion comes out below.
constexpr float kMinDepth = 1.0f;

// The faces of one cell, in the order CollectTriangles gives them.
void CellFaces(const Terrain& terrain, int ix, int iz, Triangle out[2]) {
    const glm::vec3 a = terrain.SamplePoint(ix, iz), b = terrain.SamplePoint(ix + 1, iz);
    const glm::vec3 c = terrain.SamplePoint(ix + 1, iz + 1), d = terrain.SamplePoint(ix, iz + 1);
    // Both faces share the diagonal a-c and wind so their normals point up: on a flat unit cell,
    // (1,0,1) x (1,0,0) = (0,1,0).
    out[0] = {a, c, b};
    out[1] = {a, d, c};
}

// Calls visit(face) for the faces of every cell under the x / z extent of `region`, until it
// returns false; false when it was stopped.
template <class Visit>
bool ForEachFace(const Terrain& terrain, const Aabb& region, Visit&& visit) {
    const int n = terrain.Resolution();
    // The negated comparisons also turn away a NaN size, which would otherwise reach the casts to
    // int below.
    if (n < 2 || !(terrain.size.x > 0.0f) || !(terrain.size.z > 0.0f)) return true;
    const glm::vec3 origin = terrain.GetTransform().GetPosition();
    auto range = [&](float lo, float hi, float start, float extent, int& first, int& last) {
        const float cells = static_cast<float>(n - 1);
        // With 5 samples over 10 units, an offset of 6 gives 6 / 10 * 4 = 2.4, so cell 2; the far
        // edge gives 4 and is clamped to the last cell, 3.
        first = std::clamp(static_cast<int>(std::floor((lo - start) / extent * cells)), 0, n - 2);
        last = std::clamp(static_cast<int>(std::floor((hi - start) / extent * cells)), 0, n - 2);
        // Needed because the clamp would pull a region lying off the terrain onto its edge cells.
        return hi >= start && lo <= start + extent;
    };
    int x0, x1, z0, z1;
    if (!range(region.min.x, region.max.x, origin.x, terrain.size.x, x0, x1) ||
        !range(region.min.z, region.max.z, origin.z, terrain.size.z, z0, z1))
        return true;
    for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix) {
            Triangle faces[2];
            CellFaces(terrain, ix, iz, faces);
            if (!visit(faces[0]) || !visit(faces[1])) return false;
        }
    return true;
}

glm::vec3 Centre(const Shape& shape) {
    struct Of {
        glm::vec3 operator()(const Obb& b) const { return b.center; }
        glm::vec3 operator()(const Sphere& s) const { return s.center; }
        glm::vec3 operator()(const Capsule& c) const { return 0.5f * (c.a + c.b); }
    };
    return std::visit(Of{}, shape);
}

}  // namespace

Aabb GroundBounds(const Terrain& terrain) {
    const glm::vec3 origin = terrain.GetTransform().GetPosition();
    const auto& heights = terrain.Heights();
    if (heights.empty()) return {origin, origin};
    auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    const float depth = std::max(std::abs(terrain.size.y), kMinDepth);
    // Heights are offsets from the object's y. A lowest sample of -3 with size.y 0.2 puts the
    // bottom 4 below the origin.
    return {{origin.x, origin.y + *low - depth, origin.z},
            {origin.x + terrain.size.x, origin.y + *high, origin.z + terrain.size.z}};
}

// Appends without clearing `out`, and ignores the region's y extent.
void CollectGroundFaces(const Terrain& terrain, const Aabb& region, std::vector<Triangle>& out) {
    ForEachFace(terrain, region, [&](const Triangle& face) {
        out.push_back(face);
        return true;
    });
}

std::optional<ShapeRayHit> RaycastGround(const Terrain& terrain, glm::vec3 origin,
                                         glm::vec3 direction, float maxDistance) {
    const int n = terrain.Resolution();
    if (n < 2 || terrain.size.x <= 0.0f || terrain.size.z <= 0.0f) return std::nullopt;
    // A ray starting under the surface reports no hit, even if it would come out further on.
    if (terrain.Covers(origin.x, origin.z) && origin.y < terrain.HeightAt(origin.x, origin.z))
        return std::nullopt;
    // Clip the ray to the ground's box, then walk the cells its x / z shadow crosses.
    const Aabb box = GroundBounds(terrain);
    float enter = 0.0f, leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Along such an axis the ray never leaves its slab, so only the origin's position counts.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return std::nullopt;
            continue;
        }
        float t1 = (box.min[i] - origin[i]) / direction[i];
        float t2 = (box.max[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    if (enter > leave) return std::nullopt;

    const glm::vec3 gridOrigin = box.min;
    const float cellX = terrain.size.x / static_cast<float>(n - 1);
    const float cellZ = terrain.size.z / static_cast<float>(n - 1);
    const glm::vec3 start = origin + direction * enter;
    auto cellOf = [&](float v, float o, float cell) {
        return std::clamp(static_cast<int>(std::floor((v - o) / cell)), 0, n - 2);
    };
    int ix = cellOf(start.x, gridOrigin.x, cellX);
    int iz = cellOf(start.z, gridOrigin.z, cellZ);
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepZ = direction.z > 0.0f ? 1 : -1;
    // Ray distances at which the walk crosses the next cell boundary along x and along z.
    float crossX = std::abs(direction.x) < 1e-12f
                       ? INFINITY
                       : (gridOrigin.x + static_cast<float>(ix + (stepX > 0)) * cellX - origin.x) /
                             direction.x;
    // Measured from the origin, not from `start`, so it compares directly with `leave`.
    float crossZ = std::abs(direction.z) < 1e-12f
                       ? INFINITY
                       : (gridOrigin.z + static_cast<float>(iz + (stepZ > 0)) * cellZ - origin.z) /
                             direction.z;
    // With 2-unit cells from 0, origin.x 1 and direction.x 0.5, the first crossing is at (2 - 1) /
    // 0.5 = 2 and later ones follow every 4.
    const float deltaX = std::abs(direction.x) < 1e-12f ? INFINITY : cellX / std::abs(direction.x);
    const float deltaZ = std::abs(direction.z) < 1e-12f ? INFINITY : cellZ / std::abs(direction.z);

    while (true) {
        Triangle faces[2];
        CellFaces(terrain, ix, iz, faces);
        std::optional<ShapeRayHit> best;
        for (const Triangle& face : faces) {
            auto hit = IntersectRay(face, origin, direction, maxDistance);
            if (hit && (!best || hit->distance < best->distance)) best = hit;
        }
        // Cells come in ray order and faces stay within their cell, so the first cell with a hit
        // holds the nearest one.
        if (best) return best;
        const float exit = std::min(crossX, crossZ);
        // A vertical ray has both crossings at infinity and stops after one cell.
        if (exit > leave) return std::nullopt;
        if (crossX < crossZ) {
            ix += stepX;
            crossX += deltaX;
        } else {
            iz += stepZ;
            crossZ += deltaZ;
        }
        // A step can leave the grid when the exit coincides with `leave`; CellFaces needs a valid
        // cell.
        if (ix < 0 || iz < 0 || ix > n - 2 || iz > n - 2) return std::nullopt;
    }
}

bool OverlapsGround(const Terrain& terrain, const Shape& shape) {
    // The visitor stops at the first touching face, so a false result means an overlap.
    if (!ForEachFace(terrain, BoundsOf(shape),
                     [&](const Triangle& face) { return !Overlaps(face, shape); }))
        return true;
    // Touching no face, a convex shape is wholly above or wholly below; its centre says which.
    const glm::vec3 c = Centre(shape);
    return terrain.Covers(c.x, c.z) && c.y < terrain.HeightAt(c.x, c.z);
}

std::optional<ShapeCastHit> CastGround(const Terrain& terrain, const Capsule& mover,
                                       glm::vec3 direction, float maxDistance) {
    Aabb swept = BoundsOf(mover);
    // The cap keeps an infinite maxDistance from giving NaN where a direction component is zero.
    const glm::vec3 reach = direction * std::min(maxDistance, 1e6f);
    swept = {glm::min(swept.min, swept.min + reach), glm::max(swept.max, swept.max + reach)};
    std::optional<ShapeCastHit> best;
    ForEachFace(terrain, swept, [&](const Triangle& face) {
        // Passing the best distance so far shortens later casts.
        auto hit = CastCapsule(mover, direction, best ? best->distance : maxDistance, face);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
        // Cells come in grid order, not along the motion, so a later face may still be nearer.
        return true;
    });
    return best;
}

}  // namespace engine
