// One frame of 200 warriors animated at once: every figure mid cross-fade between two of its
// states (locomotion blends at varied speeds, attacks, block, bow, crouch, fall), joints bound
// once and posed every frame. Reports the median frame and the allocations a frame makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/frame_timer.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_module.h"

namespace {

constexpr int kFigures = 200;

void BM_Animate200(benchmark::State& state) {
    engine::RegisterEngineTypes();
    engine::WorldOptions options;
    options.assetsDir = std::string(DUNMARROW_SOURCE_DIR) + "/assets";
    engine::World world(std::move(options));
    engine::InstallSceneModule(world);
    engine::AssetRef<engine::Prefab> warrior("prefabs/figures/warrior.prefab.json",
                                             &world.GetAssets());
    // Looping states and the parameter that holds each; attacks only ever fade out.
    const std::pair<const char*, const char*> held[] = {
        {"crouch", "crouch"}, {"block", "block"}, {"fall", "airborne"}, {"crawl", "crawl"}};
    const char* attacks[] = {"light_1", "heavy_1h", "light_2h", "heavy_2h", "hit", "light_3"};
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kFigures; ++i) {
        engine::Object& figure = world.Instantiate(
            warrior, {static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f},
            glm::quat(1, 0, 0, 0));
        auto* animator = figure.GetComponent<engine::Animator>();
        animator->SetFloat("speed", static_cast<float>(i % 13) * 0.5f);
        animators.push_back(animator);
    }
    world.Step();  // binds every figure's joints
    for (int i = 0; i < kFigures; ++i) {
        // Long fades keep every figure blending two states (three clips with locomotion's
        // blend) for the whole run: half fade from an attack into locomotion, half from
        // locomotion into a held stance.
        engine::Animator* animator = animators[i];
        if (i % 2 == 0) {
            animator->Play(attacks[(i / 2) % 6]);
            animator->CrossFade("locomotion", 1e4f);
        } else {
            const auto& [target, parameter] = held[(i / 2) % 4];
            animator->SetBool(parameter, true);
            animator->Play("locomotion");
            animator->CrossFade(target, 1e4f);
        }
    }
    world.RunFrames(30);
    bench::FrameTimer timer;
    for (auto _ : state) {
        timer.Step(world);
    }
    timer.Report(state);
    int fading = 0;
    for (engine::Animator* a : animators) fading += a->IsInTransition() ? 1 : 0;
    state.counters["figures_mid_fade"] = fading;
}
BENCHMARK(BM_Animate200)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
