// One frame of 100 armed warriors fighting in pairs: every one keeps pressing light attacks, so
// about a third of them sweep their weapons through a hit window in any frame, on top of the
// posing of their figures. Reports the median frame, the allocations a frame makes and the
// blows landed per second of game time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/frame_timer.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/register_controller_types.h"

namespace {

// Sets up pairs of armed warriors within reach of each other, on opposite teams and layers, and
// has all of them request a light attack before each step. A warm-up gets the fighting going; then
// the frames are timed while each warrior's hit callback adds to one shared counter. That counter
// and the game clock are both taken afresh after the warm-up, so the hit rate covers the timed
// frames only. The benchmark's name states twice this number.
constexpr int kPairs = 50;

void BM_Melee100(benchmark::State& state) {
    engine::RegisterEngineTypes();
    kits::RegisterControllerTypes();
    engine::WorldOptions options;
    options.assetsDir = std::string(DUNMARROW_SOURCE_DIR) + "/assets";
    engine::World world(std::move(options));
    engine::AddDefaultSystems(world);
    engine::AssetRef<engine::Prefab> warrior("prefabs/figures/warrior.prefab.json",
                                             &world.GetAssets());
    std::vector<kits::CharacterControl*> controls;
    std::vector<kits::Health*> healths;
    int landed = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        for (int side = 0; side < 2; ++side) {
            // Pairs stand 4 apart in rows of ten, the two sides 1.1 apart in z. Pair 23 has its
            // warriors at x = 12, with z = 8 and z = 9.1.
            glm::vec3 at(static_cast<float>(pair % 10) * 4, 0,
                         static_cast<float>(pair / 10) * 4 + static_cast<float>(side) * 1.1f);
            // The second warrior is turned half a circle from the first, so the two look in
            // opposite directions along z.
            glm::quat facing =
                glm::angleAxis(glm::radians(side == 0 ? 0.0f : 180.0f), glm::vec3(0, 1, 0));
            engine::Object& figure = world.Instantiate(warrior, at, facing);
            auto& body = figure.AddComponent<engine::CapsuleCollider>();
            body.radius = 0.3f;
            body.height = 1.8f;
            body.center = {0, 0.9f, 0};
            body.layer = side == 0 ? engine::Layers::Player : engine::Layers::Enemy;
            auto& health = figure.AddComponent<kits::Health>();
            health.team = side == 0 ? kits::Team::Player : kits::Team::Enemy;
            health.maxHealth = 1000000;
            // Runs on the warrior that is struck, so with one callback per warrior the sum covers
            // blows from both sides. It holds a reference to the local counter, which must outlive
            // the steps.
            health.onHit = [&landed](const kits::HitInfo&) { ++landed; };
            healths.push_back(&health);
            controls.push_back(&figure.AddComponent<kits::CharacterControl>());
            figure.AddComponent<kits::ItemManager>().EquipSword();
            figure.AddComponent<kits::MeleeCombat>();
        }
    }
    kits::ControlIntent attack;
    attack.lightAttack = true;
    // Writes the same intent to every warrior. It is called ahead of each step, in the warm-up and
    // the timed loop alike, and stays outside timer.Step.
    auto press = [&] {
        for (kits::CharacterControl* control : controls) control->Write(attack);
    };
    for (int i = 0; i < 120; ++i) {
        press();
        world.Step();
    }
    bench::FrameTimer timer;
    // Drops the blows of the 120 warm-up frames, which would otherwise inflate the rate.
    landed = 0;
    const double started = world.GetTime().time;
    for (auto _ : state) {
        press();
        timer.Step(world);
    }
    const double seconds = world.GetTime().time - started;
    timer.Report(state);
    // Game seconds, not real ones, so a slow machine does not lower the figure: 30 blows in 1.5
    // game seconds give 20. The check avoids dividing by zero if the clock has not moved.
    state.counters["hits_per_second"] = seconds > 0 ? landed / seconds : 0;
}
BENCHMARK(BM_Melee100)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
