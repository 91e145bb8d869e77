#include "engine/runtime/default_systems.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_module.h"
#include "engine/ui/ui_system.h"

namespace engine {

void AddDefaultSystems(World& world) {
    world.AddSystem<InputSystem>();
    world.AddSystem<AudioSystem>();
    world.AddSystem<PhysicsSystem>();
    world.AddSystem<UiSystem>(world);
    InstallSceneModule(world);
    InstallNavigationModule(world);
}

}  // namespace engine
