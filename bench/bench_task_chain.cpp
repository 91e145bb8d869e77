// A story level's trigger chain while the player runs along it: N task triggers 4 m apart (each
// switching three objects and handing over a weapon through the control panel), entered and
// left again and again. A frame must stay small however long the chain, since a level carries
// all of its triggers from the start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/dunmarrow/register_types.h"
#include "bench/frame_timer.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/default_systems.h"
#include "game/gameplay/enemy_manager.h"
#include "game/gameplay/level_task_controller.h"
#include "game/player/player_ui_manager.h"

namespace {

std::unique_ptr<engine::World> ChainLevel(int triggers, bool still, engine::Object** runner) {
    dunmarrow::RegisterAllTypes();
    auto world = std::make_unique<engine::World>();
    engine::AddDefaultSystems(*world);
    auto hold = world->SuspendLifecycle();
    auto& panel = world->CreateObject("Controls").AddComponent<game::PlayerUIManager>();
    panel.combatButton = &world->CreateObject("Combat");
    panel.joystickButton = &world->CreateObject("Joystick");
    for (int slot = 0; slot < 7; ++slot) {
        panel.weaponButtons.push_back(&world->CreateObject("Weapon" + std::to_string(slot)));
    }
    world->CreateObject("Enemies").AddComponent<game::EnemyManager>();
    for (int i = 0; i < triggers; ++i) {
        engine::Object& object = world->CreateObject("Task" + std::to_string(i));
        object.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0, 0});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.isStatic = still;
        box.center = {0, 1, 0};
        box.size = {2, 2, 2};
        auto& task = object.AddComponent<game::LevelTaskController>();
        for (int k = 0; k < 3; ++k) {
            task.enableObjects.push_back(&world->CreateObject("Part" + std::to_string(i * 3 + k)));
        }
        task.equipMace = true;
        task.disableTime = 1e6f;
    }
    *runner = &world->CreateObject("Runner");
    (*runner)->SetTag("Player");
    auto& body = (*runner)->AddComponent<engine::BoxCollider>();
    body.center = {0, 0.9f, 0};
    body.size = {0.6f, 1.8f, 0.6f};
    return world;
}

void BM_RunAlongTheChain(benchmark::State& state) {
    const int triggers = static_cast<int>(state.range(0));
    engine::Object* runner = nullptr;
    auto world = ChainLevel(triggers, state.range(1) != 0, &runner);
    const float length = 4.0f * static_cast<float>(triggers > 0 ? triggers : 1);
    float x = -2;
    bench::FrameTimer timer;
    for (auto _ : state) {
        // A sprint: 0.1 m a frame, round the chain again at its end.
        x = x + 0.1f > length ? -2 : x + 0.1f;
        runner->GetTransform().SetPosition({x, 0, 0});
        timer.Step(*world);
    }
    timer.Report(state);
}
// Second argument: the triggers marked isStatic (they never move, so the physics indexes them
// once instead of re-reading them every step).
BENCHMARK(BM_RunAlongTheChain)
    ->ArgsProduct({{0, 100, 1000}, {0, 1}})
    ->ArgNames({"triggers", "static"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
