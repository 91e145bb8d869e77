// A built navigation mesh (Detour, in tiles) and the queries other code asks of it. Every point
// given is snapped to the nearest polygon within a few metres first; a query whose point has no
// polygon near answers "nothing found". The queries share one search state, so they belong to
// the main thread.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Random;

struct NavPath {
    std::vector<glm::vec3> corners;  // from the start to the end, turning points in between
    // False when the destination cannot be reached (the path then ends at the nearest point
    // that can) or lies beyond one search's reach (the path goes some of the way).
    bool complete = false;
};

struct NavRaycastHit {
    bool hit = false;       // false: the straight walk is clear all the way
    glm::vec3 position{0};  // where the walk stops (the end point when clear)
    glm::vec3 normal{0};    // of the mesh edge hit, horizontal
    float distance = 0;     // walked from the start, in the ground plane
};

class NavMesh {
  public:
    // Half extents of the box searched around a point for the polygon it stands for.
    static constexpr glm::vec3 kSnapExtents{2, 4, 2};

    // Takes the Detour mesh (tiles already added or added later with AddTile).
    NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Hands a built tile to the mesh, which frees it; false (data freed) when it does not fit.
    bool AddTile(unsigned char* data, int size);
    int TileCount() const { return tiles_; }
    int PolygonCount() const { return polygons_; }
    bool IsEmpty() const { return polygons_ == 0; }
    const NavMeshBuildSettings& Settings() const { return settings_; }

    // Corner points of the shortest walk from `from` to `to`; no corners when either end has no
    // polygon near it.
    NavPath FindPath(glm::vec3 from, glm::vec3 to);
    // The nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* out);
    // Walks the mesh surface straight from `from` toward `to` (heights ignored) and stops at the
    // first edge that cannot be crossed: a walkable line of sight.
    NavRaycastHit Raycast(glm::vec3 from, glm::vec3 to);
    // A point of the mesh chosen with `random`, every square metre as likely as any other.
    bool RandomPoint(Random& random, glm::vec3* out);
    // A point of the mesh reachable from `center` and within `radius` of it (ground distance).
    bool RandomPointAround(Random& random, glm::vec3 center, float radius, glm::vec3* out);

    // The point nearest to `to` that can be walked to from `from`, and its polygon (0 when
    // `from` is off the mesh).
    unsigned int NearestReachable(glm::vec3 from, glm::vec3 to, glm::vec3* point);
    // Whether a walk joins the two polygons: both lie on one island of linked polygons.
    bool Connected(unsigned int a, unsigned int b);
    // The polygon nearest to `point` within kSnapExtents and the nearest point on it; 0 (and
    // `nearest` untouched) when there is none.
    unsigned int NearestPolygon(glm::vec3 point, glm::vec3* nearest);

    dtNavMesh* Detour() const { return mesh_; }

  private:
    int IslandOf(unsigned int polygon);
    void FindIslands();

    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBuildSettings settings_;
    int tiles_ = 0;
    int polygons_ = 0;
    // Island number of every polygon, by tile index and polygon index; found again after tiles
    // were added.
    std::vector<std::vector<int>> islands_;
    bool islandsStale_ = true;
};

}  // namespace engine
