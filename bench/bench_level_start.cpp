// A story level from its scene load to play: loading the gameplay scene with the level chosen
// (behind the loading screen, so it must stay within a player's patience), and one frame of
// play with the HUD, the clock and the spawned cast (every frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/dunmarrow/register_types.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"

namespace {

// A horse level with companions and the corner map: the heaviest start of the campaign.
constexpr int kLevelIndex = 19;

std::unique_ptr<engine::World> StoryWorld() {
    dunmarrow::RegisterAllTypes();
    engine::WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    auto world = std::make_unique<engine::World>(std::move(options));
    engine::AddDefaultSystems(*world);
    engine::InstallSceneModule(*world);
    game::PlayerPrefsManager::Bind(world->GetPrefs());
    game::PlayerPrefsManager::SetMode(1);
    game::PlayerPrefsManager::SetCurrentLevelOfStoryOne(kLevelIndex);
    return world;
}

void BM_LoadStoryLevel(benchmark::State& state) {
    auto world = StoryWorld();
    for (auto _ : state) {
        if (!world->GetScenes().LoadSceneNow("StoryOne_Levels")) {
            state.SkipWithError("StoryOne_Levels did not load");
            return;
        }
        world->Step();
    }
    game::PlayerPrefsManager::Unbind(world->GetPrefs());
}
BENCHMARK(BM_LoadStoryLevel)->Unit(benchmark::kMillisecond);

void BM_PlayingFrame(benchmark::State& state) {
    auto world = StoryWorld();
    if (!world->GetScenes().LoadSceneNow("StoryOne_Levels")) {
        state.SkipWithError("StoryOne_Levels did not load");
        return;
    }
    world->Step();
    game::HudMenuManager& hud = *game::HudMenuManager::instance;
    hud.playerSpawnerMenuManager->SpawnPlayer();
    hud.OnClick_StartGame();
    world->RunFrames(30);
    for (auto _ : state) world->Step();
    game::PlayerPrefsManager::Unbind(world->GetPrefs());
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
