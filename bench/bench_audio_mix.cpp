// Cost of the placed-sound mix: every frame each voice is re-levelled and re-panned from where
// its source and the listener are. A battle has dozens of voices at once (steps, blows, voices),
// each on an object that moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace {

void BM_AudioMixFrame(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    engine::World world;
    world.AddSystem<engine::AudioSystem>();
    engine::Object& camera = world.CreateObject("Camera");
    camera.AddComponent<engine::AudioListener>();
    auto clip = std::make_shared<engine::AudioClip>("audio/sfx/loop.wav", "", 1000.0f);
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < voices; ++i) {
        engine::Object& fighter = world.CreateObject("Fighter");
        auto& source = fighter.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.spatialBlend = 1;
        source.PlayOneShot(clip);
        moving.push_back(&fighter.GetTransform());
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            const float a = t + static_cast<float>(i);
            moving[i]->SetPosition({10 * std::cos(a), 0, 10 * std::sin(a)});
        }
        camera.GetTransform().SetEulerAngles({0, 20 * t, 0});
        world.Step();
    }
    state.counters["voices"] = voices;
    state.counters["ns_per_voice"] = benchmark::Counter(
        voices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioMixFrame)
    ->ArgName("voices")
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
