// Loading a 10,000-object scene file: parse, build, fill fields, resolve references, activate;
// plain objects, and prefab copies with overrides. The files are generated into a temporary folder
// at start so nothing large is committed.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"

namespace {

// Writes scene files into a temporary folder of this process, then times loading them and leaving
// a scene full of roots. SceneDir writes the files on its first call and afterwards returns the
// same path, so each new world can ask for it; main deletes the folder once the benchmarks have
// run. The JSON names Crate as a component, so both benchmarks that load crates register it first.
// Each pass builds a new world with the timer paused, times one LoadSceneNow, then pauses again to
// check the object count and destroy the world.
class Crate : public engine::Component {
  public:
    int hits = 0;
    float weight = 1;
    glm::vec3 spin{0};
    engine::Ref<engine::Object> next;
    std::vector<std::string> labels;

    static void Reflect(engine::TypeBuilder<Crate>& t) {
        // These names are the keys the generated JSON uses, so a renamed field must be renamed in
        // the writers below as well.
        t.Field("hits", &Crate::hits)
            .Field("weight", &Crate::weight)
            .Field("spin", &Crate::spin)
            .Field("next", &Crate::next)
            .Field("labels", &Crate::labels);
    }
};

constexpr int kGroups = 1000;  // each a root with nine children: 10,000 objects

// The same 10,000 objects as 1,000 copies of one ten-object prefab, each copy with three
// overrides (a number at its root, a reference into the next copy, an added child).
void WriteInstances(const std::filesystem::path& dir) {
    // Creates the prefabs folder only. The scenes folder must exist already, which is why
    // WriteScene makes it before calling here.
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream prefab(dir / "prefabs/Group.prefab.json");
    prefab << "{ \"root\": { \"name\": \"Group\", \"children\": [";
    // Eight children and the root make nine objects; the Extra child that each copy adds brings it
    // to ten, which gives the 10 * kGroups the benchmark expects.
    for (int c = 0; c < 8; ++c) {
        // Each child refers to the next one by path, and C7 wraps round to C0.
        prefab << (c ? "," : "") << "{ \"name\": \"C" << c
               << "\", \"components\": [ { \"type\": \"Crate\", \"hits\": " << c
               << ", \"spin\": [1, 2, 3], \"next\": \"Group/C" << (c + 1) % 8 << "\" } ] }";
    }
    prefab << "] } }\n";
    std::ofstream out(dir / "scenes/Instances.scene.json");
    out << "{ \"objects\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        // Copy 5 gets weight 5 on its C0 and a reference from its C1 to G6/C1. All but the last
        // copy thus point at an object written later in the file, while G999 points back to G0.
        out << (g ? ",\n" : "") << "{ \"name\": \"G" << g
            << "\", \"prefab\": \"prefabs/Group.prefab.json\", \"overrides\": ["
            << "{ \"path\": \"C0\", \"type\": \"Crate\", \"fields\": { \"weight\": " << g
            << " } }, { \"path\": \"C1\", \"type\": \"Crate\", \"fields\": { \"next\": \"G"
            << (g + 1) % kGroups << "/C1\" } }, { \"path\": \"C2\", \"children\": [ { \"name\": "
            << "\"Extra\" } ] } ] }";
    }
    out << "\n] }\n";
}

std::filesystem::path WriteScene() {
    // The process id in the name keeps two runs at the same time out of each other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("dunmarrow-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream out(dir / "scenes/Big.scene.json");
    out << "// generated\n{ \"objects\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        out << (g ? ",\n" : "") << "{ \"name\": \"G" << g << "\", \"transform\": { \"position\": ["
            << g << ", 0, 1], \"rotation\": [0, " << g % 360 << ", 0] }, \"children\": [";
        for (int c = 0; c < 9; ++c) {
            // Child c refers to child c of the next group, so G0/C3 points to G1/C3 and the last
            // group wraps round to G0.
            out << (c ? "," : "") << "{ \"name\": \"C" << c
                << "\", \"components\": [ { \"type\": \"Crate\", \"hits\": " << c
                << ", \"weight\": 2.5, \"spin\": [1, 2, 3], \"labels\": [\"a\", \"b\"], "
                   "\"next\": \"G"
                << (g + 1) % kGroups << "/C" << c << "\" } ] }";
        }
        out << "] }";
    }
    out << "\n] }\n";
    std::ofstream(dir / "scenes/Empty.scene.json") << "{ \"objects\": [] }\n";
    WriteInstances(dir);
    // The streams close as their functions return, so the files are complete before a caller can
    // load them.
    return dir;
}

const std::filesystem::path& SceneDir() {
    static const std::filesystem::path dir = WriteScene();
    return dir;
}

std::unique_ptr<engine::World> SceneWorld() {
    engine::WorldOptions options;
    options.assetsDir = SceneDir();
    auto world = std::make_unique<engine::World>(std::move(options));
    // Only the scene module is installed, without the default systems, which keeps their work out
    // of the load times.
    engine::InstallSceneModule(*world);
    return world;
}

void BM_LoadTenThousandObjects(benchmark::State& state) {
    // Repetitions run this function again, so registering the same type under the same name more
    // than once has to be harmless.
    engine::RegisterComponent<Crate>("Crate");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = SceneWorld();
        state.ResumeTiming();
        bool loaded = world->GetScenes().LoadSceneNow("Big");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // 1,000 roots with nine children each. A load that fails or loses objects becomes an error
        // instead of a misleadingly quick result.
        if (world->ObjectCount() != 10 * kGroups) state.SkipWithError("wrong object count");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTenThousandObjects)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadThousandInstancesWithOverrides(benchmark::State& state) {
    engine::RegisterComponent<Crate>("Crate");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = SceneWorld();
        state.ResumeTiming();
        bool loaded = world->GetScenes().LoadSceneNow("Instances");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // The count alone would not reveal an override or reference that failed, so the loader's
        // errors must be empty too.
        if (world->ObjectCount() != 10 * kGroups || !world->GetScenes().LastErrors().empty()) {
            state.SkipWithError("the instances did not load as written");
        }
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThousandInstancesWithOverrides)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Leaving a scene whose objects all sit at the top level: every root is destroyed in turn.
void BM_LeaveFlatScene(benchmark::State& state) {
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = SceneWorld();
        for (int i = 0; i < roots; ++i) world->CreateObject("Root" + std::to_string(i));
        state.ResumeTiming();
        // Loading the empty scene is what removes the roots, so the time includes reading that
        // tiny file.
        bool loaded = world->GetScenes().LoadSceneNow("Empty");
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        if (world->ObjectCount() != 0) state.SkipWithError("objects left behind");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveFlatScene)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // With an error code passed in, a failed delete does not throw and the program still returns
    // 0.
    std::filesystem::remove_all(SceneDir(), ec);
    return 0;
}
