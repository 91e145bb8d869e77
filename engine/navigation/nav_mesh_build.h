// Builds a navigation mesh from gathered geometry, tile by tile on worker threads. The main
// thread cuts each tile's triangles out of the geometry (terrains are only read there) and adds
// finished tiles to the mesh; Step does a slice of that within a time budget and never waits for
// a worker, Finish does all of it. A tile that fails is logged and left out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_tile_builder.h"

namespace engine {

class NavMesh;

class NavMeshBuild {
  public:
    // `workers` 0: one per hardware thread.
    explicit NavMeshBuild(NavGeometry geometry, int workers = 0);
    ~NavMeshBuild();
    NavMeshBuild(const NavMeshBuild&) = delete;
    NavMeshBuild& operator=(const NavMeshBuild&) = delete;

    // Returns the fraction done, 1 once every tile is in the mesh.
    float Step(std::chrono::microseconds budget);
    void Finish();
    bool Done() const { return finished_ == tiling_.TileCount(); }
    // The mesh, once Done (an empty one when there was nothing to walk on); null afterwards.
    std::unique_ptr<NavMesh> TakeMesh();

  private:
    void Prepare(int tile);
    void AddResults(std::vector<NavTileResult>& results);
    void Work();
    float Fraction() const;

    NavGeometry geometry_;
    NavTiling tiling_;
    std::unique_ptr<NavMesh> mesh_;
    // Collider triangles (by index of their first vertex) whose ground outline meets each tile's
    // input square.
    std::vector<std::vector<int>> buckets_;
    int prepared_ = 0;
    int finished_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;   // workers: input arrived or stop
    std::condition_variable built_;  // main thread: a result arrived
    std::deque<NavTileInput> inputs_;
    std::vector<NavTileResult> results_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
