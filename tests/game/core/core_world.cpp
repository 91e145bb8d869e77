/*
 * Builds and tears down the headless world, with types registered before it exists and
 * PlayerPrefsManager bound to its store for as long as it runs.
 */
#include "core_world.h"

#include "engine/core/system.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "game/core/player_prefs_manager.h"
#include "game/core/register_core_types.h"

namespace game::testing {

std::filesystem::path AssetsDir() {
    return std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets";
}

CoreWorld::CoreWorld(std::filesystem::path dataDir, std::unique_ptr<engine::PreferenceStore> prefs,
                     uint64_t seed) {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    engine::WorldOptions options;
    options.assetsDir = AssetsDir();
    options.dataDir = std::move(dataDir);
    options.seed = seed;
    options.prefs = std::move(prefs);
    // The world takes over the options, the preference store included.
    world_ = std::make_unique<engine::World>(std::move(options));
    engine::AddDefaultSystems(*world_);
    engine::InstallSceneModule(*world_);
    // Frames here outrun real time; loads must not depend on how fast worker threads are.
    world_->GetScenes().SetWaitForLoadTasks(true);
    PlayerPrefsManager::Bind(world_->GetPrefs());
}

CoreWorld::~CoreWorld() {
    // Shutdown runs with preferences still bound, so components can use them as they go. Unbinding
    // needs the world's store, so it comes before the world is destroyed.
    world_->Shutdown();
    PlayerPrefsManager::Unbind(world_->GetPrefs());
}

}  // namespace game::testing
