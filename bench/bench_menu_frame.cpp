// Cost of one frame of the real main menu in a 1280×720 window: the world's step, the 3D and UI
// passes and the GPU's work (glFinish), with vsync off. Run it under Xvfb without a display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//   build/release/bin/bench_menu_frame
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "apps/dunmarrow/register_types.h"
#include "bench/allocation_counter.h"
#include "bench/bench_window.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "frontend/frontend.h"
#include "game/core/player_prefs_manager.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    dunmarrow::RegisterAllTypes();
    const std::string assets = DUNMARROW_SOURCE_DIR "/assets";
    std::unique_ptr<frontend::Frontend> window = bench::OpenBenchWindow(state, assets);
    if (!window) return;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "dunmarrow-bench-menu";
    std::filesystem::create_directories(data);
    {
        engine::WorldOptions worldOptions;
        worldOptions.assetsDir = assets;
        worldOptions.dataDir = data;
        worldOptions.os = window->MakeOsServices(data);
        engine::World world(std::move(worldOptions));
        engine::AddDefaultSystems(world);
        game::PlayerPrefsManager::Bind(world.GetPrefs());
        window->Attach(world);
        if (!world.GetScenes().LoadSceneNow("Menu")) {
            state.SkipWithError("the Menu scene does not load");
            return;
        }
        // Settle the menu's opening and fill the text and sprite caches.
        for (int i = 0; i < 120; ++i) window->StepFrame(world);
        glFinish();
        std::vector<double> frames;
        frames.reserve(1 << 16);
        long allocated = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const long before = bench::AllocationCount();
            window->StepFrame(world);
            glFinish();
            allocated += bench::AllocationCount() - before;
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocated) / static_cast<double>(frames.size());
        state.counters["ui_items"] = window->LastFrame().ui.items;
        state.counters["draw_calls"] = window->LastFrame().ui.drawCalls;
        world.Shutdown();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
