/*
 * Turns gathered geometry into a navigation mesh with a queue of tile inputs going to worker
 * threads and a list of results coming back. The main thread sorts triangles into tiles, prepares
 * inputs and adds results to the mesh, while workers only run BuildNavTile. The mutex guards the
 * queue, the results and the stop flag; the counters and the mesh belong to the main thread and
 * need no lock. Call Step until Done or call Finish, and only then TakeMesh.
 */
#include "engine/navigation/nav_mesh_build.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/terrain/terrain.h"

namespace engine {

namespace {

void AppendTriangle(NavTileInput& input, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Recast reads a triangle as floor when it turns counter-clockwise seen from above.
    if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
    // Vertices are not shared between triangles: with 18 floats stored, the next triangle gets
    // indices 6, 7 and 8.
    const int first = static_cast<int>(input.vertices.size() / 3);
    for (const glm::vec3& p : {a, b, c})
        input.vertices.insert(input.vertices.end(), {p.x, p.y, p.z});
    input.triangles.insert(input.triangles.end(), {first, first + 1, first + 2});
}

}  // namespace

NavMeshBuild::NavMeshBuild(NavGeometry geometry, int workers) : geometry_(std::move(geometry)) {
    const NavMeshBuildSettings& s = geometry_.settings;
    const glm::vec3 min = geometry_.Empty() ? glm::vec3(0) : geometry_.bounds.min;
    const glm::vec3 max = geometry_.Empty() ? glm::vec3(0) : geometry_.bounds.max;
    tiling_ = NavTiling::Over(min, max, s);
    if (geometry_.Empty()) tiling_.tilesX = tiling_.tilesZ = 0;

    dtNavMeshParams params{};
    params.orig[0] = tiling_.origin.x;
    params.orig[1] = tiling_.origin.y;
    params.orig[2] = tiling_.origin.z;
    params.tileWidth = params.tileHeight = tiling_.tileWorldSize;
    params.maxTiles = tiling_.maxTiles;
    params.maxPolys = tiling_.maxPolysPerTile;
    dtNavMesh* detour = dtAllocNavMesh();
    detour->init(&params);
    mesh_ = std::make_unique<NavMesh>(detour, s);

    // Each collider triangle goes to every tile whose input square its ground outline meets.
    buckets_.resize(static_cast<size_t>(tiling_.TileCount()));
    // Tiles are built with a margin around them, so a triangle just outside a tile still matters
    // to it. With tiles of 16 m from origin 0 and a border of 1 m, a triangle spanning x 16.2 to
    // 20 goes to tile 0 as well as tile 1.
    const float border = static_cast<float>(tiling_.BorderCells(s)) * s.cellSize;
    const auto& tris = geometry_.triangles;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 lo = glm::min(tris[i], glm::min(tris[i + 1], tris[i + 2]));
        const glm::vec3 hi = glm::max(tris[i], glm::max(tris[i + 1], tris[i + 2]));
        auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / tiling_.tileWorldSize)), 0,
                              count - 1);
        };
        const int x0 = cell(lo.x - border, tiling_.origin.x, tiling_.tilesX);
        const int x1 = cell(hi.x + border, tiling_.origin.x, tiling_.tilesX);
        const int z0 = cell(lo.z - border, tiling_.origin.z, tiling_.tilesZ);
        const int z1 = cell(hi.z + border, tiling_.origin.z, tiling_.tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                buckets_[static_cast<size_t>(z * tiling_.tilesX + x)].push_back(
                    static_cast<int>(i));
            }
        }
    }

    // With no tiles there is no work to share, and the empty mesh can be taken at once.
    if (tiling_.TileCount() == 0) return;
    if (workers <= 0) workers = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which the clamp raises to one worker; more workers than
    // tiles would have nothing to do.
    workers = std::clamp(workers, 1, tiling_.TileCount());
    // Threads start last because they read the tiling and settings without a lock, so both must be
    // final by now.
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

NavMeshBuild::~NavMeshBuild() {
    {
        // The flag is set under the lock so that a worker about to wait cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stop_ = true;
        inputs_.clear();
    }
    wake_.notify_all();
    // A worker in the middle of a tile finishes it first, so this can wait for one build. Results
    // are freed only after the join, when no thread can add to them.
    for (std::thread& worker : workers_) worker.join();
    for (NavTileResult& r : results_) dtFree(r.data);
}

void NavMeshBuild::Work() {
    for (;;) {
        NavTileInput input;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !inputs_.empty(); });
            if (stop_) return;
            input = std::move(inputs_.front());
            inputs_.pop_front();
        }
        // Runs outside the lock, so tiles build in parallel and the main thread can go on
        // queueing.
        NavTileResult result = BuildNavTile(input, tiling_, geometry_.settings);
        {
            std::lock_guard lock(mutex_);
            // The build was abandoned while this tile was being made, so its buffer is freed here
            // instead of being handed over.
            if (stop_) {
                dtFree(result.data);
                return;
            }
            results_.push_back(std::move(result));
        }
        built_.notify_one();
    }
}

void NavMeshBuild::Prepare(int tile) {
    NavTileInput input;
    // Tiles are numbered row by row, as in the buckets: with 5 tiles per row, tile 7 is x 2, z 1.
    input.tx = tile % tiling_.tilesX;
    input.tz = tile / tiling_.tilesX;
    for (int first : buckets_[static_cast<size_t>(tile)]) {
        const auto& t = geometry_.triangles;
        AppendTriangle(input, t[first], t[first + 1], t[first + 2]);
    }
    glm::vec3 min, max;
    tiling_.InputBounds(input.tx, input.tz, geometry_.settings, &min, &max);
    std::vector<glm::vec3> ground;
    for (const Ref<Terrain>& terrain : geometry_.terrains) {
        if (const Terrain* t = terrain.Get()) t->CollectTriangles(min, max, ground);
    }
    for (size_t i = 0; i + 2 < ground.size(); i += 3) {
        AppendTriangle(input, ground[i], ground[i + 1], ground[i + 2]);
    }
    if (input.triangles.empty()) {
        // Counted as finished here because no worker will ever return a result for it, and Done
        // would otherwise never come true.
        ++finished_;  // nothing here to stand on
        return;
    }
    {
        std::lock_guard lock(mutex_);
        inputs_.push_back(std::move(input));
    }
    wake_.notify_one();
}

void NavMeshBuild::AddResults(std::vector<NavTileResult>& results) {
    for (NavTileResult& r : results) {
        // Failed tiles count too, so one bad tile cannot keep the build from ending. A result with
        // neither error nor data adds nothing and is not logged.
        ++finished_;
        if (!r.error.empty()) {
            LogWarning("navigation mesh: {}; the tile is left out", r.error);
        } else if (r.data && !mesh_->AddTile(r.data, r.size)) {
            LogWarning("navigation mesh: tile ({}, {}) could not be added; it is left out", r.tx,
                       r.tz);
        }
    }
    results.clear();
}

float NavMeshBuild::Fraction() const {
    const int tiles = tiling_.TileCount();
    if (tiles == 0) return 1;
    // Cutting a tile's triangles is quick next to building it.
    return static_cast<float>(prepared_ + 3 * finished_) / static_cast<float>(4 * tiles);
}

float NavMeshBuild::Step(std::chrono::microseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    std::vector<NavTileResult> results;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; adding tiles to the mesh happens after it is released.
        results.swap(results_);
    }
    AddResults(results);
    // Keep the workers fed without cutting every tile ahead of them.
    const int ahead = 2 * static_cast<int>(workers_.size());
    // The time is checked before each tile, so a slow tile can overrun the budget by its own
    // length. Four workers allow up to 8 waiting inputs.
    while (prepared_ < tiling_.TileCount() && std::chrono::steady_clock::now() < deadline) {
        size_t queued;
        {
            std::lock_guard lock(mutex_);
            queued = inputs_.size();
        }
        if (static_cast<int>(queued) >= ahead) break;
        Prepare(prepared_++);
    }
    return Fraction();
}

void NavMeshBuild::Finish() {
    while (prepared_ < tiling_.TileCount()) Prepare(prepared_++);
    std::vector<NavTileResult> results;
    // Every tile still unfinished is queued, being built or already in the results, so the wait
    // below is always answered.
    while (!Done()) {
        {
            std::unique_lock lock(mutex_);
            built_.wait(lock, [&] { return !results_.empty(); });
            results.swap(results_);
        }
        AddResults(results);
    }
}

std::unique_ptr<NavMesh> NavMeshBuild::TakeMesh() {
    return std::move(mesh_);
}

}  // namespace engine
