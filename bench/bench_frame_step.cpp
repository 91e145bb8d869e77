// Cost of one frame of the scene runtime per active component that overrides Update.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
  public:
    float angle = 0;
    void Update() override { angle += 90.0f * GetWorld().GetTime().deltaTime; }
};

// Touches only its own state: what is left is the runtime's own cost per component.
class Counter : public engine::Component {
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

// A component with no per-frame hooks: must not add to the frame's cost.
class Idle : public engine::Component {
  public:
    int value = 0;
};

template <class Updating>
void BM_FrameStep(benchmark::State& state) {
    const auto components = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < components; ++i) {
        engine::Object& object = world.CreateObject("Object");
        object.AddComponent<Updating>();
        object.AddComponent<Idle>();
    }
    world.Step();  // runs the Starts
    for (auto _ : state) world.Step();
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(components),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_FrameStep<Spinner>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep<Counter>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
