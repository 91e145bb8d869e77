/*
 * Fills a world with its standard systems in a fixed order. Input and UI must exist before the
 * link, which is built from references to both; the scene and navigation modules are installed
 * after the systems added here.
 */
#include "engine/runtime/default_systems.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime/ui_input_link.h"
#include "engine/scene/scene_module.h"
#include "engine/ui/ui_system.h"

namespace engine {

void AddDefaultSystems(World& world) {
    auto& input = world.AddSystem<InputSystem>();
    world.AddSystem<AudioSystem>();
    world.AddSystem<PhysicsSystem>();
    auto& ui = world.AddSystem<UiSystem>(world);
    world.AddSystem<UiInputLink>(input, ui);
    InstallSceneModule(world);
    InstallNavigationModule(world);
}

}  // namespace engine
