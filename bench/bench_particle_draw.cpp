// Cost of drawing particles in a 1280×720 window: collecting every live particle, sorting,
// streaming them to the GPU and the one instanced draw, finished on the GPU (glFinish). Run it
// under Xvfb without a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//   build/release/bin/bench_particle_draw
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/bench_window.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "frontend/frontend.h"
#include "frontend/particle_renderer.h"

namespace {

void BM_ParticleDraw(benchmark::State& state) {
    const auto particles = static_cast<int>(state.range(0));
    const std::string assets = DUNMARROW_SOURCE_DIR "/assets";
    std::unique_ptr<frontend::Frontend> window = bench::OpenBenchWindow(state, assets);
    if (!window) return;
    {
        engine::World world;
        // Fires and dust spread over a 40 m field in front of the camera, in systems of 100.
        for (int i = 0; i < particles / 100; ++i) {
            engine::ParticleSystem* system;
            {
                auto hold = world.SuspendLifecycle();
                engine::Object& object = world.CreateObject("Effect");
                object.GetTransform().SetPosition(
                    {static_cast<float>(i % 10) * 4 - 18, 1, 8 + static_cast<float>(i / 10) * 4});
                system = &object.AddComponent<engine::ParticleSystem>();
                system->playOnAwake = false;
                system->seed = i + 1;
                system->lifetime = {100, 100};
                system->emitRadius = 1.5f;
                system->startSpeed = {0, 0};
                system->startSize = system->endSize = 0.4f;
                system->blendMode =
                    i % 2 ? engine::ParticleBlend::Additive : engine::ParticleBlend::Alpha;
            }
            system->Emit(100);
        }
        frontend::ParticleRenderer renderer;
        const glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1});
        const glm::mat4 projection =
            glm::perspective(glm::radians(60.0f), 1280.0f / 720, 0.3f, 500.0f);
        const frontend::ParticleFog fog{{0.6f, 0.7f, 0.8f}, 30, 120};
        glViewport(0, 0, 1280, 720);
        std::vector<double> frames;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const frontend::ParticleFrameStats stats = renderer.Draw(world, view, projection, fog);
            glFinish();
            benchmark::DoNotOptimize(stats);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
    }
}
BENCHMARK(BM_ParticleDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
