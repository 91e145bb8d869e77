// Cost of simulating particles headless: a frame of many systems, per live particle. Torches
// (steady looping emission) and hit sparks (bursts that come and go) stress different paths.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace {

// Fills a world with particle systems, runs it for 120 frames, then times the world's step alone.
// The first argument sets the number of systems and the second chooses steady emission or bursts.
// Live particles are counted once, between the warm-up and the timing.
void BM_ParticleFrame(benchmark::State& state) {
    const auto systems = static_cast<int>(state.range(0));
    const bool bursts = state.range(1) != 0;
    engine::World world;
    {
        // The hold lasts until this block ends, so every field is set before the lifecycle
        // resumes.
        auto hold = world.SuspendLifecycle();
        for (int i = 0; i < systems; ++i) {
            engine::Object& object = world.CreateObject("Effect");
            // Fifty systems to a row: index 120 lands at x 20, z 2.
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
            auto& system = object.AddComponent<engine::ParticleSystem>();
            system.seed = i + 1;
            system.lifetime = {0.4f, 0.8f};
            system.startSpeed = {1, 4};
            system.gravityFactor = 0.5f;
            system.drag = 1;
            if (bursts) {
                system.emissionRate = 0;
                system.duration = 0.5f;
                system.bursts = {{0, 40}};
            } else {
                system.emissionRate = 80;
            }
        }
    }
    world.RunFrames(120);  // reach the steady count
    long live = 0;
    for (auto* system : world.FindObjectsOfType<engine::ParticleSystem>())
        live += system->ParticleCount();
    for (auto _ : state) world.Step();
    state.counters["live_particles"] = static_cast<double>(live);
    // Works out as elapsed time / (live × iterations), in seconds: a 1 ms step over 5,000
    // particles gives 200 ns.
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(live),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleFrame)
    ->ArgNames({"systems", "bursts"})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
