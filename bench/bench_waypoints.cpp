// One frame of 1,000 waypoint movers walking looped paths across a 200 m × 200 m field, on a
// navigation mesh (DetourCrowd steering) and without one (straight lines over the ground).
// Reports the median frame and the allocations a frame makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/frame_timer.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"
#include "kits/waypoints/register_waypoints_types.h"
#include "kits/waypoints/waypoint_mover.h"
#include "kits/waypoints/waypoint_path.h"

namespace {

constexpr int kMovers = 1000;
constexpr int kPaths = 25;
constexpr float kSide = 200;

// Square loops of 6 m to 30 m across, spread over the field, each with four corners.
std::vector<kits::WaypointPath*> Paths(engine::World& world) {
    std::vector<kits::WaypointPath*> paths;
    for (int p = 0; p < kPaths; ++p) {
        engine::Object& path = world.CreateObject("Path" + std::to_string(p));
        const glm::vec3 center{-80 + static_cast<float>(p % 5) * 40, 0,
                               -80 + static_cast<float>(p / 5) * 40};
        const float half = 3 + static_cast<float>(p % 7) * 2;
        const glm::vec3 corners[] = {
            {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
        for (const glm::vec3& corner : corners) {
            world.CreateObject("Waypoint", &path).GetTransform().SetPosition(center + corner);
        }
        paths.push_back(&path.AddComponent<kits::WaypointPath>());
    }
    return paths;
}

void BM_WaypointMovers1000(benchmark::State& state) {
    const bool onMesh = state.range(0) != 0;
    engine::RegisterEngineTypes();
    kits::RegisterWaypointsTypes();
    engine::World world;
    engine::InstallNavigationModule(world);
    if (onMesh) {
        engine::Object& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<engine::BoxCollider>();
        box.size = {kSide, 1, kSide};
        box.isStatic = true;
        engine::NavigationSystem::BuildNow(world);
    }
    const std::vector<kits::WaypointPath*> paths = Paths(world);
    std::vector<kits::WaypointMover*> movers;
    for (int i = 0; i < kMovers; ++i) {
        engine::Object& walker = world.CreateObject("Walker");
        // Scattered round its path's first corner, so the crowd is not one heap.
        const glm::vec3 first = paths[i % kPaths]->Waypoint(0)->GetTransform().GetPosition();
        walker.GetTransform().SetPosition(first +
                                          glm::vec3(static_cast<float>(i / kPaths % 8) - 4, 0,
                                                    static_cast<float>(i / kPaths / 8) - 2.5f));
        walker.AddComponent<engine::NavMeshAgent>();
        auto& mover = walker.AddComponent<kits::WaypointMover>();
        mover.speed = 2 + static_cast<float>(i % 5) * 0.5f;
        mover.loop = true;
        mover.reachDistance = 1;
        mover.pathContainer = paths[i % kPaths];
        mover.StartMove();
        movers.push_back(&mover);
    }
    // Past the crowd's first path requests, into the steady walk.
    world.RunFrames(120);
    bench::FrameTimer timer;
    for (auto _ : state) {
        timer.Step(world);
    }
    timer.Report(state);
    int moving = 0;
    for (const kits::WaypointMover* mover : movers) moving += mover->IsMoving() ? 1 : 0;
    state.counters["moving"] = moving;
    state.SetLabel(onMesh ? "navigation mesh" : "no mesh");
}
BENCHMARK(BM_WaypointMovers1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
