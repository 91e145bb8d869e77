/*
 * Answers path, sampling, raycast and random point queries on a tiled Detour mesh, which it owns
 * together with one query object and one filter. Most queries first turn a point into a polygon
 * with NearestPolygon and then work from that polygon and its snapped point. Whether one place can
 * be walked to from another is decided by island numbers, which FindIslands floods through the
 * polygon links. AddTile only marks those numbers stale, and the next IslandOf call on a valid
 * polygon computes them again.
 */
#include "engine/navigation/nav_mesh.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"

namespace engine {

static_assert(sizeof(dtPolyRef) == 4,
              "Debian's Detour uses 32-bit polygon references; the tile budget assumes them");

namespace {

// Limit on the nodes one search may use. When a search runs out of them, Detour returns the way to
// the best polygon found so far, and FindPath then reports the path as incomplete.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxReachable = 2048;
// A point drawn around a centre may lie in a polygon that only touches the circle; draw again
// a few times before falling back to a walk from the centre.
constexpr int kAroundDraws = 8;

// Detour draws through a plain function pointer, so the generator of the current draw is
// parked here for its duration (main thread only, like every query).
thread_local Random* drawing = nullptr;
// Stays below 1 because Detour expects a random number in the half-open range from 0 to 1. It may
// only be called while a Drawing is alive, since the pointer is null otherwise.
float Draw() {
    return drawing->Range(0.0f, 0.99999f);
}

// Sets the parked generator for one scope and clears it on every way out, early returns included.
// Scopes must not be nested, because the inner one would leave the pointer null for the outer.
struct Drawing {
    explicit Drawing(Random& random) { drawing = &random; }
    ~Drawing() { drawing = nullptr; }
};

glm::vec3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings)
    : mesh_(mesh),
      query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings) {
    query_->init(mesh_, kMaxSearchNodes);
}

// The query holds a pointer to the mesh, so it is freed first.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::AddTile(unsigned char* data, int size) {
    dtTileRef ref = 0;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds. After a failure it is
    // still ours, which is why it is freed here; either way the caller must not touch it again.
    if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
        dtFree(data);
        return false;
    }
    ++tiles_;
    polygons_ += mesh_->getTileByRef(ref)->header->polyCount;
    // A new tile can link islands that were separate until now, so the old numbers no longer hold.
    islandsStale_ = true;
    return true;
}

unsigned int NavMesh::NearestPolygon(glm::vec3 point, glm::vec3* snapped) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (IsEmpty() || dtStatusFailed(query_->findNearestPoly(&point.x, &kSnapExtents.x,
                                                            filter_.get(), &ref, nearest))) {
        return 0;
    }
    // A search can succeed and still find no polygon in the box; ref is then 0 and the caller's
    // point keeps its value.
    if (ref) *snapped = Vec(nearest);
    return ref;
}

NavPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to) {
    NavPath path;
    glm::vec3 start, end;
    const dtPolyRef startRef = NearestPolygon(from, &start);
    dtPolyRef endRef = NearestPolygon(to, &end);
    if (!startRef || !endRef) return path;
    const bool reachable = Connected(startRef, endRef);
    // Searching toward an unreachable polygon would use up nodes for nothing, so the goal is moved
    // to the closest point on the start's own island before the search. The path is still reported
    // as incomplete.
    if (!reachable) endRef = NearestReachable(start, end, &end);
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(),
                                             polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return path;
    path.complete = reachable && polys[count - 1] == endRef;
    // The corridor can end early when the search runs out of nodes or of room for polygons. The
    // end point is then pulled onto the last polygon reached, so that the corners stay inside the
    // corridor.
    if (polys[count - 1] != endRef) {
        query_->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    }
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys.data(), count, corners.data(), nullptr,
                             nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Vec(&corners[3 * i]));
    return path;
}

// Gives every polygon the number of the connected group it belongs to, with an explicit stack
// instead of recursion so that a large mesh cannot exhaust the call stack. If polygons A and B are
// linked and C stands alone, A and B get 0 and C gets 1.
void NavMesh::FindIslands() {
    islandsStale_ = false;
    const dtNavMesh& mesh = *mesh_;
    // Starts from nothing on each run: unused tile slots keep an empty row, and -1 marks a polygon
    // not visited yet.
    islands_.assign(static_cast<size_t>(mesh.getMaxTiles()), {});
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        if (const dtMeshTile* tile = mesh.getTile(t); tile->header) {
            islands_[static_cast<size_t>(t)].assign(static_cast<size_t>(tile->header->polyCount),
                                                    -1);
        }
    }
    // Flood each unnumbered polygon's island through the links between polygons and tiles.
    int island = 0;
    std::vector<dtPolyRef> open;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (islands_[static_cast<size_t>(t)][static_cast<size_t>(p)] >= 0) continue;
            islands_[static_cast<size_t>(t)][static_cast<size_t>(p)] = island;
            // The tile's base reference has its polygon bits at zero, so OR-ing in the index gives
            // the full reference.
            open.push_back(mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
            while (!open.empty()) {
                const dtPolyRef ref = open.back();
                open.pop_back();
                const dtMeshTile* at = nullptr;
                const dtPoly* poly = nullptr;
                mesh.getTileAndPolyByRefUnsafe(ref, &at, &poly);
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = at->links[k].next) {
                    const dtPolyRef next = at->links[k].ref;
                    unsigned int salt, it, ip;
                    mesh.decodePolyId(next, salt, it, ip);
                    int& mark = islands_[it][ip];
                    if (mark >= 0) continue;
                    // Marked when pushed, not when popped, so a polygon reached over several links
                    // enters the stack only once.
                    mark = island;
                    open.push_back(next);
                }
            }
            ++island;
        }
    }
}

int NavMesh::IslandOf(unsigned int polygon) {
    // Rejects 0 and stale references before they are decoded, since the decoded parts index
    // straight into islands_.
    if (!mesh_->isValidPolyRef(polygon)) return -1;
    if (islandsStale_) FindIslands();
    unsigned int salt, it, ip;
    mesh_->decodePolyId(polygon, salt, it, ip);
    return islands_[it][ip];
}

bool NavMesh::Connected(unsigned int a, unsigned int b) {
    const int island = IslandOf(a);
    // The check for a valid island keeps two invalid polygons, both -1, from counting as
    // connected.
    return island >= 0 && island == IslandOf(b);
}

unsigned int NavMesh::NearestReachable(glm::vec3 from, glm::vec3 to, glm::vec3* point) {
    glm::vec3 start;
    const dtPolyRef startRef = NearestPolygon(from, &start);
    if (!startRef) return 0;
    const int island = IslandOf(startRef);
    // The start itself is the first candidate, so there is an answer even when no other polygon of
    // the island is closer.
    dtPolyRef best = startRef;
    glm::vec3 bestPoint = start;
    float bestDistance = glm::distance(start, to);
    // Boxes of doubling size around `to`: once the best point so far lies within the box's
    // reach, nothing outside the box can beat it.
    std::vector<dtPolyRef> polys(kMaxReachable);
    // With the best point 5 m away, the boxes reach 2, 4 and 8 m; the search ends at 8 if nothing
    // closer turns up, or sooner if something does. A distance of 0 skips the loop, as the start
    // is already the target.
    for (float reach = 2; reach < 2 * bestDistance + 2; reach *= 2) {
        const float extents[3] = {reach, reach, reach};
        int count = 0;
        query_->queryPolygons(&to.x, extents, filter_.get(), polys.data(), &count, kMaxReachable);
        for (int i = 0; i < count; ++i) {
            glm::vec3 closest;
            if (IslandOf(polys[i]) != island ||
                dtStatusFailed(query_->closestPointOnPoly(polys[i], &to.x, &closest.x, nullptr))) {
                continue;
            }
            if (const float distance = glm::distance(closest, to); distance < bestDistance) {
                best = polys[i];
                bestPoint = closest;
                bestDistance = distance;
            }
        }
        if (bestDistance <= reach) break;
    }
    *point = bestPoint;
    return best;
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* out) {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (IsEmpty() || !(maxDistance >= 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The box reaches further at its corners than the allowed distance: with a limit of 2, a point
    // offset by 2 in both x and z is about 2.83 away and is rejected here.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, nearest)) ||
        !ref || glm::distance(Vec(nearest), point) > maxDistance) {
        return false;
    }
    *out = Vec(nearest);
    return true;
}

NavRaycastHit NavMesh::Raycast(glm::vec3 from, glm::vec3 to) {
    NavRaycastHit result;
    glm::vec3 start;
    const dtPolyRef startRef = NearestPolygon(from, &start);
    if (!startRef) {
        // A start off the mesh counts as blocked at once, with no distance walked.
        result.hit = true;
        result.position = from;
        return result;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    glm::vec3 end = to;
    end.y = start.y;
    query_->raycast(startRef, &start.x, &end.x, filter_.get(), &t, normal, polys, &count,
                    kMaxPathPolygons);
    result.hit = t <= 1;  // FLT_MAX when the walk reaches the end
    // t is the fraction of the walk done before the edge, so 0.3 on a 10 m walk stops after 3 m.
    const float along = result.hit ? t : 1;
    result.position = start + (end - start) * along;
    if (count > 0) {
        // The interpolated point keeps the start's height, so the real height is read from the
        // last polygon crossed; if that fails, the start's height stays.
        float height = result.position.y;
        if (dtStatusSucceed(query_->getPolyHeight(polys[count - 1], &result.position.x, &height))) {
            result.position.y = height;
        }
    }
    result.normal = Vec(normal);
    glm::vec3 walked = result.position - start;
    walked.y = 0;
    result.distance = glm::length(walked);
    return result;
}

bool NavMesh::RandomPoint(Random& random, glm::vec3* out) {
    if (IsEmpty()) return false;
    Drawing scope(random);
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findRandomPoint(filter_.get(), Draw, &ref, point)) || !ref) {
        return false;
    }
    *out = Vec(point);
    return true;
}

bool NavMesh::RandomPointAround(Random& random, glm::vec3 center, float radius, glm::vec3* out) {
    glm::vec3 start;
    const dtPolyRef startRef = NearestPolygon(center, &start);
    if (!startRef || !(radius >= 0)) return false;
    Drawing scope(random);
    for (int draw = 0; draw < kAroundDraws; ++draw) {
        dtPolyRef ref = 0;
        float point[3];
        if (dtStatusSucceed(query_->findRandomPointAroundCircle(
                startRef, &start.x, radius, filter_.get(), Draw, &ref, point)) &&
            ref) {
            // Only the ground distance counts, so a point high up a slope is not refused for its
            // height.
            glm::vec3 off = Vec(point) - start;
            off.y = 0;
            if (glm::length(off) <= radius) {
                *out = Vec(point);
                return true;
            }
        }
    }
    // Large polygons often reach far past the circle: walk from the centre toward a point of
    // the disc instead, stopping where the mesh does.
    const float angle = random.Range(0.0f, glm::two_pi<float>());
    // The square root spreads points evenly over the disc's area: a value of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    const float distance = radius * std::sqrt(random.Value());
    const glm::vec3 toward = start + glm::vec3(std::cos(angle), 0, std::sin(angle)) * distance;
    *out = Raycast(start, toward).position;
    return true;
}

}  // namespace engine
