// The corner map on the proving ground: baking its background (once per scene, so it must stay
// within a loading screen's patience) and one frame of placing the background and 30 markers
// (every frame, so it must stay small).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/dunmarrow/register_types.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "kits/minimap/map_background.h"
#include "kits/minimap/mini_map.h"
#include "kits/minimap/mini_map_item.h"

namespace {

// Loads the ControlsDemo scene into a world and times two pieces of map work on it. Both
// benchmarks build their own world through this function, which gives back null when the scene
// does not load, so each must check the result and skip before using it. Types are registered
// before the scene is loaded, and one step runs before the world is handed over; all of this
// happens outside the timed loops.
std::unique_ptr<engine::World> ProvingGround() {
    dunmarrow::RegisterAllTypes();
    engine::WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    auto world = std::make_unique<engine::World>(std::move(options));
    engine::AddDefaultSystems(*world);
    if (!world->GetScenes().LoadSceneNow("ControlsDemo")) return nullptr;
    world->Step();
    return world;
}

void BM_BakeBackground(benchmark::State& state) {
    auto world = ProvingGround();
    if (!world) {
        state.SkipWithError("ControlsDemo did not load");
        return;
    }
    kits::MapBakeSettings settings;
    for (auto _ : state) {
        kits::BakedMap baked = kits::BakeMapBackground(*world, settings);
        benchmark::DoNotOptimize(baked.texture->Pixels().data());
        // Set inside the loop because the baked map lives for one pass only. The width becomes a
        // double first, so the product is not computed in integers.
        state.counters["pixels"] =
            static_cast<double>(baked.texture->Width()) * baked.texture->Height();
    }
}
BENCHMARK(BM_BakeBackground)->Unit(benchmark::kMillisecond);

void BM_PlaceMarkers(benchmark::State& state) {
    auto world = ProvingGround();
    if (!world) {
        state.SkipWithError("ControlsDemo did not load");
        return;
    }
    auto* map = world->FindObjectOfType<kits::MiniMap>();
    int markers = 0;
    for (engine::Object* root : world->RootObjects()) {
        if (root->GetName() != "Figures") continue;
        for (engine::Object* walker : root->Children()) {
            auto* item = walker->GetComponent<kits::MiniMapItem>();
            // A walker that already carries an item keeps it, so a second one is not added.
            if (!item) item = &walker->AddComponent<kits::MiniMapItem>();
            item->ShowItemOnMap();
            ++markers;
        }
    }
    map->SetTarget(world->Find("Figures/Walker03"));
    map->rotateWithTarget = true;
    // Calls the map's update directly, which keeps the rest of a world step out of the timing.
    for (auto _ : state) map->LateUpdate();
    state.counters["markers"] = markers;
}
BENCHMARK(BM_PlaceMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
