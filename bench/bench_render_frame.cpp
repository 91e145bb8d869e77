// Cost of one frame of a 3D scene in a 1280×720 window at each quality level (0..5): the
// world's step, the shadow, scene, sky and UI passes and the GPU's work (glFinish), vsync off.
// Reports the median milliseconds and the draw calls of a frame. The scene is the first
// argument that is not a benchmark flag (default ProvingGround); a scene the game's assets do
// not have is looked for among the renderer's fixtures (tests/frontend/fixtures/render), and
// without ProvingGround the fixture crowd RenderCrowd stands in. Run it under Xvfb:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//   build/release/bin/bench_render_frame [SCENE] [--shots=DIR] [--benchmark_filter=...]
// --shots saves each level's last frame as DIR/SCENE-levelN.png, to look at what was measured.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/dunmarrow/register_types.h"
#include "bench/bench_window.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "frontend/frontend.h"
#include "game/core/player_prefs_manager.h"

namespace {

std::string sceneName = "ProvingGround";
std::filesystem::path assetsDir;
std::filesystem::path shotsDir;

// The game's assets when they hold the scene, else the renderer's fixtures.
bool FindScene() {
    const std::filesystem::path game = DUNMARROW_SOURCE_DIR "/assets";
    const std::filesystem::path fixtures = DUNMARROW_SOURCE_DIR "/tests/frontend/fixtures/render";
    auto has = [](const std::filesystem::path& dir, const std::string& name) {
        return std::filesystem::exists(dir / engine::SceneManager::ScenePath(name));
    };
    if (has(game, sceneName)) {
        assetsDir = game;
    } else if (has(fixtures, sceneName)) {
        assetsDir = fixtures;
    } else if (sceneName == "ProvingGround" && has(fixtures, "RenderCrowd")) {
        std::fprintf(stderr, "no ProvingGround scene yet: measuring the fixture RenderCrowd\n");
        sceneName = "RenderCrowd";
        assetsDir = fixtures;
    } else {
        return false;
    }
    return true;
}

void BM_RenderFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    dunmarrow::RegisterAllTypes();
    const std::string assets = assetsDir;
    std::unique_ptr<frontend::Frontend> window = bench::OpenBenchWindow(state, assets);
    if (!window) return;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "dunmarrow-bench-render";
    std::filesystem::create_directories(data);
    {
        engine::WorldOptions worldOptions;
        worldOptions.assetsDir = assets;
        worldOptions.dataDir = data;
        worldOptions.os = window->MakeOsServices(data, level);
        engine::World world(std::move(worldOptions));
        engine::AddDefaultSystems(world);
        game::PlayerPrefsManager::Bind(world.GetPrefs());
        window->Attach(world);
        if (!world.GetScenes().LoadSceneNow(sceneName)) {
            state.SkipWithError(("the scene " + sceneName + " does not load").c_str());
            return;
        }
        // Settle the scene, build the terrain meshes and compile the programs.
        for (int i = 0; i < 30; ++i) window->StepFrame(world);
        glFinish();
        std::vector<double> frames;
        frames.reserve(1 << 14);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            window->StepFrame(world);
            glFinish();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        const frontend::FrameStats& last = window->LastFrame();
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["draw_calls"] = last.DrawCalls();
        state.counters["shadow_draw_calls"] = last.scene.shadowDrawCalls;
        state.counters["meshes"] = last.scene.meshes;
        state.counters["culled"] = last.scene.culled;
        state.SetLabel(sceneName);
        if (!shotsDir.empty()) {
            const auto file = shotsDir / (sceneName + "-level" + std::to_string(level) + ".png");
            std::string error;
            if (!window->SaveScreenshot(world, file, 1, &error)) {
                std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            }
        }
        world.Shutdown();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RenderFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // What Google Benchmark left is ours: the scene's name and where to save pictures.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--shots=", 0) == 0) {
            shotsDir = arg.substr(8);
        } else {
            sceneName = arg;
        }
    }
    if (!FindScene()) {
        std::fprintf(stderr, "scene %s: not among the game's assets nor the fixtures\n",
                     sceneName.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
