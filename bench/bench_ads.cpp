// What the ads layer costs a frame while a rewarded video plays over the game (countdown text,
// progress bar, deferred answers), and what the first show costs, when the overlay prefab is
// loaded and instantiated. Reports the median frame and the allocations a frame makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/frame_timer.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_module.h"
#include "kits/ads/mobile_ads.h"
#include "kits/ads/register_ads_types.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/ads/rewarded_video_overlay.h"

namespace {

std::unique_ptr<engine::World> AdsWorld() {
    engine::RegisterEngineTypes();
    kits::RegisterAdsTypes();
    engine::WorldOptions options;
    options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    auto world = std::make_unique<engine::World>(std::move(options));
    engine::AddDefaultSystems(*world);
    engine::InstallSceneModule(*world);
    kits::AdsConfig config;
    config.loadSeconds = 0;
    config.videoSeconds = 1e6f;  // never ends while timed
    kits::MobileAds::In(*world).Configure(config);
    return world;
}

std::shared_ptr<kits::RewardedAd> LoadedVideo(engine::World& world) {
    auto ad = std::make_shared<kits::RewardedAd>(kits::MobileAds::In(world), "unit");
    ad->LoadAd(kits::AdRequest::Builder().AddKeyword("game").Build());
    world.RunFrames(2);
    return ad;
}

void BM_FrameWithAVideoPlaying(benchmark::State& state) {
    auto world = AdsWorld();
    auto ad = LoadedVideo(*world);
    ad->Show();
    world->RunFrames(10);
    bench::FrameTimer timer;
    for (auto _ : state) timer.Step(*world);
    timer.Report(state);
}
BENCHMARK(BM_FrameWithAVideoPlaying)->Unit(benchmark::kMicrosecond);

void BM_FirstShowInstantiatesTheOverlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = AdsWorld();
        auto ad = LoadedVideo(*world);
        state.ResumeTiming();
        ad->Show();
        benchmark::DoNotOptimize(kits::MobileAds::In(*world).VideoOverlay()->IsPlaying());
        state.PauseTiming();
        world->Shutdown();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowInstantiatesTheOverlay)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
