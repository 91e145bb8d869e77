// What recording costs a run: the world checksum taken once a second (on the proving ground,
// some six hundred objects), and a frame of input written to the recording.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/world_checksum.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_manager.h"

namespace {

std::unique_ptr<engine::World> ProvingGround() {
    engine::RegisterEngineTypes();
    engine::WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    options.seed = 1;
    auto world = std::make_unique<engine::World>(std::move(options));
    engine::AddDefaultSystems(*world);
    world->GetScenes().LoadSceneNow("ProvingGround");
    world->RunFrames(10);
    return world;
}

void BM_WorldChecksum(benchmark::State& state) {
    std::unique_ptr<engine::World> world = ProvingGround();
    state.counters["objects"] = static_cast<double>(world->ObjectCount());
    for (auto _ : state) benchmark::DoNotOptimize(engine::WorldChecksum(*world));
}
BENCHMARK(BM_WorldChecksum)->Unit(benchmark::kMicrosecond);

// A busy frame of an empty world: a key, two axes and the mouse fed, then the frame stepped;
// recorded (argument 1) the input is also written when the frame starts.
void BM_BusyFrame(benchmark::State& state) {
    engine::World world;
    engine::AddDefaultSystems(world);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "bench_replay_frame.rec";
    std::unique_ptr<engine::ReplayRecorder> recorder;
    if (state.range(0)) {
        std::string error;
        engine::RecordingHeader header;
        header.scene = "Bench";
        recorder = engine::ReplayRecorder::Start(world, file, header, &error);
    }
    engine::InputSystem& input = engine::InputSystem::Of(world);
    float value = 0;
    for (auto _ : state) {
        value += 1;
        input.PressKey(engine::KeyCode::W);
        input.SetAxis("Mouse X", value);
        input.SetAxis("Mouse Y", -value);
        input.SetMousePosition({value, value});
        input.ReleaseKey(engine::KeyCode::W);
        world.Step();
    }
    if (recorder) recorder->Finish();
    std::filesystem::remove(file);
}
BENCHMARK(BM_BusyFrame)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
