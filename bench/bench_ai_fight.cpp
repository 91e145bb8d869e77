// Fifty AI fighters in one fight on a walled field with a navigation mesh: 25 raiders against 25
// companions, whose leader (the player's body, standing still) waits behind them. Every fighter is
// a whole shipped prefab: body, weapons, melee and an animated figure, driven by its AIFighter.
// The timed frame is the whole world step. With the argument 0 the same fight is stepped with
// every AIFighter switched off, so the difference between the two is what the AI itself costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/health.h"
#include "kits/controller/register_controller_types.h"

namespace {

void Box(engine::World& world, glm::vec3 center, glm::vec3 size) {
    engine::Object& object = world.CreateObject("Box");
    object.GetTransform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
    box.layer = engine::Layers::Environment;
}

engine::Object& Spawn(engine::World& world, const std::string& prefab, glm::vec3 position,
                      float yaw) {
    auto loaded = world.GetAssets().Load<engine::Prefab>(prefab);
    engine::Object& object =
        world.Instantiate(*loaded, position, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    // Nobody falls while the clock runs, so every iteration times the same crowded fight.
    if (auto* health = object.GetComponent<kits::Health>()) {
        health->maxHealth = 1000000;
        health->currentHealth = 1000000;
    }
    return object;
}

void BM_AIFight50(benchmark::State& state) {
    const bool thinking = state.range(0) != 0;
    engine::RegisterEngineTypes();
    kits::RegisterControllerTypes();
    engine::WorldOptions options;
    options.assetsDir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
    options.seed = 5;
    engine::World world(std::move(options));
    engine::AddDefaultSystems(world);
    Box(world, {0, -0.5f, 0}, {80, 1, 80});
    for (int i = -2; i <= 2; ++i) Box(world, {i * 9.0f, 1.5f, 0}, {3, 3, 0.6f});
    engine::NavigationSystem::BuildNow(world);
    Spawn(world, "prefabs/characters/player.prefab.json", {0, 0, -6}, 0)
        .AddComponent<engine::AudioListener>();
    for (int i = 0; i < 25; ++i) {
        float x = (i % 5 - 2) * 3.0f;
        float row = static_cast<float>(i / 5) * 2.0f;
        Spawn(world, "prefabs/characters/enemy_raider.prefab.json", {x, 0, 4 + row}, 180);
        Spawn(world, "prefabs/characters/companion_knight.prefab.json", {x + 1.2f, 0, -4 - row}, 0);
    }
    // Into the thick of it before the clock starts: everyone has a target and is closing in.
    world.RunSeconds(6);
    auto fighters = world.FindObjectsOfType<kits::AIFighter>();
    int fighting = 0;
    for (auto* ai : fighters) fighting += ai->GetTarget() != nullptr;
    if (!thinking) {
        for (auto* ai : fighters) ai->SetEnabled(false);
    }
    for (auto _ : state) world.Step();
    state.counters["fighters"] = static_cast<double>(fighters.size());
    state.counters["fighting"] = fighting;
    state.SetLabel(thinking ? "whole fight" : "bodies only, AI off");
}
BENCHMARK(BM_AIFight50)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
