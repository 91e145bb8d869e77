// Navigation: building the mesh of a 200 m × 200 m level with 300 crates (on every core and on
// one worker), and one frame of a crowd of 1,000 agents walking across that level.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"

namespace {

constexpr float kSide = 200;

void Box(engine::World& world, glm::vec3 center, glm::vec3 size, float yaw) {
    engine::Object& object = world.CreateObject("Box");
    object.GetTransform().SetPosition(center);
    object.GetTransform().SetEulerAngles({0, yaw, 0});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
}

// Ground, and 300 crates and walls of assorted sizes, some low enough to climb onto.
void Level(engine::World& world) {
    engine::RegisterEngineTypes();
    Box(world, {0, -0.5f, 0}, {kSide, 1, kSide}, 0);
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> across(-kSide / 2 + 5, kSide / 2 - 5);
    std::uniform_real_distribution<float> extent(1, 6);
    std::uniform_real_distribution<float> tall(0.3f, 3);
    std::uniform_real_distribution<float> turn(0, 90);
    for (int i = 0; i < 300; ++i) {
        const float h = tall(rng);
        Box(world, {across(rng), h / 2, across(rng)}, {extent(rng), h, extent(rng)}, turn(rng));
    }
}

void BM_NavMeshBuild(benchmark::State& state) {
    engine::World world;
    Level(world);
    const int workers = static_cast<int>(state.range(0));
    int tiles = 0;
    for (auto _ : state) {
        tiles = engine::NavigationSystem::BuildNow(world, workers).GetNavMesh()->TileCount();
    }
    state.counters["tiles"] = tiles;
    state.SetLabel(workers == 0 ? "all cores" : "one worker");
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Crowd1000(benchmark::State& state) {
    engine::World world;
    Level(world);
    engine::NavigationSystem::BuildNow(world);
    engine::NavMesh& mesh = *world.GetSystem<engine::NavigationSystem>()->GetNavMesh();
    std::vector<engine::NavMeshAgent*> agents;
    // Points on the ground, not on crate tops nobody can climb to.
    auto onGround = [&] {
        glm::vec3 p{0, 10, 0};
        while (p.y > 0.2f) mesh.RandomPoint(world.GetRandom(), &p);
        return p;
    };
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 start = onGround();
        const glm::vec3 goal = onGround();
        engine::Object& object = world.CreateObject("Walker");
        object.GetTransform().SetPosition(start);
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetDestination(goal);
        agents.push_back(&agent);
    }
    // Let every request through the crowd's path queue before timing the walk itself.
    world.RunFrames(120);
    for (auto _ : state) world.Step();
    int walking = 0;
    for (const auto* agent : agents) walking += glm::length(agent->GetVelocity()) > 0.1f;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_Crowd1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
