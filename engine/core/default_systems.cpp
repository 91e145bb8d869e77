/*
 * Adds the input, audio and physics systems to a world in that order, then runs the scene module's
 * installer on it.
 */
#include "engine/audio/audio_system.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_module.h"

namespace engine {

void AddDefaultSystems(World& world) {
    world.AddSystem<InputSystem>();
    world.AddSystem<AudioSystem>();
    world.AddSystem<PhysicsSystem>();
    InstallSceneModule(world);
}

}  // namespace engine
