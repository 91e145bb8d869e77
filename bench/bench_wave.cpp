// A wave of N enemies walking to the base, headless: each enemy is a waypoint mover on one of 8
// looped paths of 6 points (path p, point k at (4p + 2k, 0, 20k)) at 3 m/s with one sphere hit
// zone (radius 0.4, a trigger, its centre 1 m up), and one trigger box of 80 × 4 × 4 at
// (20, 0, 100) counts the enemies that enter it. The enemies of a path start spread evenly round
// its loop (out along the points and straight back), so the frame timed is the steady march.
// Frames of 1/60 s, N = 100, 1,000 and 4,000, with the movers driving navigation agents on a mesh
// under the field and with the movers stepping their transforms directly. Reports the median
// frame in microseconds (and milliseconds), the allocations per frame and the base entries per
// second of game time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/frame_timer.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine_types.h"
#include "kits/waypoints/register_waypoints_types.h"
#include "kits/waypoints/waypoint_mover.h"
#include "kits/waypoints/waypoint_path.h"

namespace {

constexpr int kPaths = 8;
constexpr int kPointsPerPath = 6;
constexpr float kSpeed = 3;
constexpr float kHitZoneRadius = 0.4f;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 300;

glm::vec3 PathPoint(int path, int point) {
    return {4.0f * static_cast<float>(path) + 2.0f * static_cast<float>(point), 0,
            20.0f * static_cast<float>(point)};
}

// The base's gate: counts every enemy hit zone that comes into it.
class BaseGate : public engine::Component {
  public:
    int entered = 0;

  protected:
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
};

// Where enemy `slot` of `count` on a path starts: that far round the closed loop of the path's
// points, and the index of the waypoint it heads for from there.
struct Spot {
    glm::vec3 position;
    int next;
};

Spot SpotOnLoop(int path, int slot, int count) {
    float loopLength = 0;
    for (int k = 0; k < kPointsPerPath; ++k) {
        loopLength += glm::distance(PathPoint(path, k), PathPoint(path, (k + 1) % kPointsPerPath));
    }
    float along = loopLength * static_cast<float>(slot) / static_cast<float>(count);
    for (int k = 0; k < kPointsPerPath; ++k) {
        const glm::vec3 from = PathPoint(path, k);
        const glm::vec3 to = PathPoint(path, (k + 1) % kPointsPerPath);
        const float length = glm::distance(from, to);
        if (along <= length || k == kPointsPerPath - 1) {
            return {from + (to - from) * (along / length), (k + 1) % kPointsPerPath};
        }
        along -= length;
    }
    return {PathPoint(path, 0), 0};
}

void BM_Wave(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const bool agents = state.range(1) != 0;
    engine::RegisterEngineTypes();
    kits::RegisterWaypointsTypes();
    engine::World world;
    world.AddSystem<engine::PhysicsSystem>();
    engine::InstallNavigationModule(world);

    if (agents) {
        // A field under every path and the base, for the mesh the agents walk on.
        engine::Object& floor = world.CreateObject("Field");
        floor.GetTransform().SetPosition({20, -0.5f, 50});
        auto& ground = floor.AddComponent<engine::BoxCollider>();
        ground.size = {100, 1, 130};
        ground.isStatic = true;
        engine::NavigationSystem::BuildNow(world);
    }

    engine::Object& base = world.CreateObject("Base");
    base.GetTransform().SetPosition({20, 0, 100});
    auto& gateBox = base.AddComponent<engine::BoxCollider>();
    gateBox.size = {80, 4, 4};
    gateBox.isTrigger = true;
    gateBox.isStatic = true;
    auto& gate = base.AddComponent<BaseGate>();

    std::vector<kits::WaypointPath*> paths;
    for (int p = 0; p < kPaths; ++p) {
        engine::Object& path = world.CreateObject("Path" + std::to_string(p));
        for (int k = 0; k < kPointsPerPath; ++k) {
            world.CreateObject("Point" + std::to_string(k), &path)
                .GetTransform()
                .SetPosition(PathPoint(p, k));
        }
        paths.push_back(&path.AddComponent<kits::WaypointPath>());
    }

    for (int i = 0; i < enemies; ++i) {
        const int path = i % kPaths;
        const int perPath = (enemies - path + kPaths - 1) / kPaths;
        const Spot spot = SpotOnLoop(path, i / kPaths, perPath);
        engine::Object& enemy = world.CreateObject("Enemy");
        enemy.GetTransform().SetPosition(spot.position);
        auto& hitZone = enemy.AddComponent<engine::SphereCollider>();
        hitZone.radius = kHitZoneRadius;
        hitZone.center = {0, 1, 0};
        hitZone.isTrigger = true;
        if (agents) enemy.AddComponent<engine::NavMeshAgent>();
        auto& mover = enemy.AddComponent<kits::WaypointMover>();
        mover.stepDirectly = !agents;
        mover.speed = kSpeed;
        mover.loop = true;
        mover.pathContainer = paths[static_cast<size_t>(path)];
        mover.StartMoveFrom(spot.next);
    }

    world.RunFrames(kWarmUpFrames);
    const int enteredBefore = gate.entered;
    bench::FrameTimer timer;
    int frames = 0;
    for (auto _ : state) {
        timer.Step(world);
        ++frames;
    }
    timer.Report(state);
    if (state.counters.count("median_ms")) {
        state.counters["median_us"] = state.counters["median_ms"] * 1000;
    }
    if (frames > 0) {
        state.counters["base_entries_per_s"] =
            static_cast<double>(gate.entered - enteredBefore) * 60.0 / frames;
    }
    state.SetLabel(agents ? "navigation agents" : "stepping directly");
}

BENCHMARK(BM_Wave)
    ->ArgNames({"enemies", "agents"})
    ->ArgsProduct({{100, 1000, 4000}, {1, 0}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
