#include "engine/audio/audio_system.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

void AddDefaultSystems(World& world) {
    world.AddSystem<InputSystem>();
    world.AddSystem<AudioSystem>();
}

}  // namespace engine
