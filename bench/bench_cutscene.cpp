// One frame of 200 cut scenes playing at once, each with 20 camera shots, 100 timed switches and
// 30 subtitle lines, restarting as each ends. Reports the median frame and the allocations a
// frame makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/frame_timer.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/text.h"
#include "kits/cutscene/cutscene_player.h"
#include "kits/cutscene/register_cutscene_types.h"

namespace {

// Builds identical cut scenes, each a root with its own camera, subtitle and ten extras, fills
// their timelines before calling Play, and then times whole world steps. All of them start
// together with the same timings, so their shot changes, switches and lines fall due together. A
// listener on each player starts it again when it finishes, which keeps the load up however long
// the benchmark runs.
constexpr int kCutScenes = 200;
constexpr int kShots = 20;
constexpr int kSwitches = 100;
constexpr int kLines = 30;
// Must stay a float: the event spacings below divide it by int counts, and 60 / 100 in integers
// would put every switch at time 0.
constexpr float kLength = 60;

void BM_CutScenes200(benchmark::State& state) {
    engine::RegisterEngineTypes();
    kits::RegisterCutsceneTypes();
    engine::World world;
    for (int c = 0; c < kCutScenes; ++c) {
        engine::Object& root = world.CreateObject("CutScene" + std::to_string(c));
        engine::Object& cam = world.CreateObject("Camera", &root);
        engine::Object& subtitle = world.CreateObject("Subtitle", &root);
        auto& line = subtitle.AddComponent<engine::Text>();
        std::vector<engine::Object*> extras;
        for (int e = 0; e < 10; ++e) extras.push_back(&world.CreateObject("Extra", &root));
        auto& player = root.AddComponent<kits::CutscenePlayer>();
        player.length = kLength;
        player.camera = &cam;
        player.subtitleText = &line;
        player.subtitleRoot = &subtitle;
        for (int s = 0; s < kShots; ++s) {
            // Shots start 3 seconds apart, from 0 to 57.
            const float at = kLength / kShots * static_cast<float>(s);
            const float x = static_cast<float>(s);
            player.shots.push_back({at,
                                    {{{x, 5, -10}, 0.5f},
                                     {{x + 4, 6, -6}, 1},
                                     {{x + 8, 4, -2}, 1.5f, kits::CutsceneEase::EaseOut}},
                                    nullptr,
                                    {0, 1, 0}});
        }
        for (int s = 0; s < kSwitches; ++s) {
            // Switches come every 0.6 seconds and take the extras in turn: switch 13 is due at 7.8
            // and goes to extra 3.
            player.activations.push_back({kLength / kSwitches * static_cast<float>(s),
                                          extras[s % extras.size()], s % 2 == 0});
        }
        for (int l = 0; l < kLines; ++l) {
            player.lines.push_back({kLength / kLines * static_cast<float>(l), 1.5f, "Aldric",
                                    "Riders at the ford, line " + std::to_string(l)});
        }
        // The capture refers to the component itself, not to the loop's local name, so it still
        // holds after this iteration ends.
        player.onFinished.AddListener([&player] { player.Play(); });
        player.Play();
    }
    world.RunFrames(30);
    bench::FrameTimer timer;
    for (auto _ : state) {
        timer.Step(world);
    }
    timer.Report(state);
}
BENCHMARK(BM_CutScenes200)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
