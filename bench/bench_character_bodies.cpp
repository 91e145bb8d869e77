// One fixed step of 100 character bodies running, turning and sprinting across a yard with
// walls and a pond: the movement, ground, water and climb checks every body makes each step.
// Reports the median step and the allocations a step makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/character_control.h"
#include "kits/controller/register_controller_types.h"
#include "kits/controller/stamina.h"
#include "kits/controller/third_person_character.h"
#include "kits/controller/water_volume.h"

namespace {

// Lays out a yard with a floor, scattered walls and a pond, stands a grid of bodies on it, and
// steers them by writing an intent to each one before the world steps. One frame counter runs
// through both the warm-up and the measured loop, so headings and jumps carry on without a break.
// The reported median and allocation count cover the step alone, not the writing of intents.
constexpr int kBodies = 100;

void AddBox(engine::World& world, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    engine::Object& box = world.CreateObject("Box");
    box.GetTransform().SetPosition(position);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.isStatic = true;
    collider.isTrigger = trigger;
    collider.layer = trigger ? engine::Layers::Trigger : engine::Layers::Environment;
    if (trigger) box.AddComponent<kits::WaterVolume>();
}

void BM_Step100Bodies(benchmark::State& state) {
    engine::RegisterEngineTypes();
    kits::RegisterControllerTypes();
    engine::WorldOptions options;
    options.fixedFrameStep = 0.02;  // one fixed step a frame
    engine::World world(std::move(options));
    engine::AddDefaultSystems(world);
    // The slab is 1 thick and centred at -0.5, which puts its top at height 0, where the bodies
    // start.
    AddBox(world, {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 40; ++i) {
        AddBox(world, {std::sin(i * 1.7f) * 40, 1, std::cos(i * 2.3f) * 40}, {4, 2, 1});
    }
    // The pond covers 12 to 28 in both x and z, so the last body (i = 99, placed at 16, 16) starts
    // inside it.
    AddBox(world, {20, 0.9f, 20}, {16, 1.8f, 16}, true);
    std::vector<kits::CharacterControl*> controls;
    for (int i = 0; i < kBodies; ++i) {
        // Lives until the end of the iteration, so the capsule gets its size and the body all its
        // components while the lifecycle is suspended.
        auto hold = world.SuspendLifecycle();
        engine::Object& body = world.CreateObject("Body");
        body.GetTransform().SetPosition({(i % 10) * 4.0f - 20, 0, (i / 10) * 4.0f - 20});
        auto& capsule = body.AddComponent<engine::CharacterController>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        capsule.layer = engine::Layers::Enemy;
        controls.push_back(&body.AddComponent<kits::CharacterControl>());
        body.AddComponent<kits::Stamina>();
        body.AddComponent<kits::ThirdPersonCharacter>();
    }
    auto drive = [&](int frame) {
        for (int i = 0; i < kBodies; ++i) {
            // Radians: each body turns 0.01 a frame, a full circle in about 628 frames, and starts
            // 0.37 ahead of the body before it.
            float heading = (frame + i * 37) * 0.01f;
            kits::ControlIntent intent;
            intent.move = {std::sin(heading), std::cos(heading)};
            intent.sprint = (i % 3) == 0;
            // One frame in 180 for each body, at staggered times: body 30 jumps at frame 150. With
            // 100 bodies, at most one jumps in a frame.
            intent.jump = (frame + i) % 180 == 0;
            controls[i]->Write(intent);
        }
    };
    int frame = 0;
    for (; frame < 60; ++frame) {
        drive(frame);
        world.Step();
    }
    std::vector<double> steps;
    long allocated = 0;
    for (auto _ : state) {
        drive(frame++);
        const long before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const auto end = std::chrono::steady_clock::now();
        // Read before the push_back below, so growth of the sample vector is not counted.
        allocated += bench::AllocationCount() - before;
        steps.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    state.counters["median_ms"] = steps[steps.size() / 2];
    state.counters["allocations_per_step"] =
        static_cast<double>(allocated) / static_cast<double>(steps.size());
}
BENCHMARK(BM_Step100Bodies)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
