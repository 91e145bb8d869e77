/*
 * Gives a world its assets and scene manager, and passes each frame's end on to the manager.
 */
#include "engine/scene/scene_module.h"

#include <memory>

#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

class SceneSystem : public System {
  public:
    void EndFrame(World& world) override { world.GetScenes().EndOfFrame(); }
};

}  // namespace

void InstallSceneModule(World& world) {
    // The system marks the module as installed, so a repeated call keeps the existing cache.
    if (world.GetSystem<SceneSystem>()) return;
    world.SetAssets(std::make_shared<Assets>(world.AssetsDir()));
    world.SetScenes(std::make_shared<SceneManager>(world));
    world.AddSystem<SceneSystem>();
}

}  // namespace engine
