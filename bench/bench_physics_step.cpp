// One physics step with N moving spheres among N static boxes spread at constant density, for
// N = 1,000 and 10,000. The index should make ten times the colliders cost about ten times as
// much, not a hundred; the ratio is printed after the runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Object;

constexpr float kSpacing = 3.0f;  // average distance between neighbours on the ground plane

struct Scene {
    engine::World world;
    engine::PhysicsSystem* physics = nullptr;
    std::vector<Object*> movers;
    std::vector<glm::vec3> home;

    explicit Scene(int count) {
        physics = &world.AddSystem<engine::PhysicsSystem>();
        std::mt19937 rng(42);
        const float side = std::sqrt(static_cast<float>(count)) * kSpacing;
        std::uniform_real_distribution<float> across(0.0f, side);
        for (int i = 0; i < count; ++i) {
            Object& crate = world.CreateObject("Crate");
            crate.GetTransform().SetPosition({across(rng), 0.0f, across(rng)});
            crate.AddComponent<engine::BoxCollider>().isStatic = true;
        }
        for (int i = 0; i < count; ++i) {
            Object& ball = world.CreateObject("Ball");
            glm::vec3 p{across(rng), 0.0f, across(rng)};
            ball.GetTransform().SetPosition(p);
            ball.AddComponent<engine::SphereCollider>().isTrigger = (i % 2 == 0);
            movers.push_back(&ball);
            home.push_back(p);
        }
    }

    void MoveAll(int frame) {
        const float phase = 0.1f * static_cast<float>(frame);
        for (size_t i = 0; i < movers.size(); ++i) {
            glm::vec3 offset{std::sin(phase + i), 0.0f, std::cos(phase + i)};
            movers[i]->GetTransform().SetPosition(home[i] + offset);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.MoveAll(frame++);
        state.ResumeTiming();
        scene.physics->FixedStep(scene.world);
    }
    state.counters["colliders"] = static_cast<double>(scene.physics->ColliderCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per step so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto small = reporter.seconds.find("BM_PhysicsStep/1000");
    auto large = reporter.seconds.find("BM_PhysicsStep/10000");
    if (small != reporter.seconds.end() && large != reporter.seconds.end()) {
        std::printf("1,000 moving + 1,000 static: %.3f ms per step\n", small->second * 1e3);
        std::printf("10,000 moving + 10,000 static: %.3f ms per step\n", large->second * 1e3);
        std::printf("ratio: %.1fx for 10x the colliders\n", large->second / small->second);
    }
    benchmark::Shutdown();
    return 0;
}
