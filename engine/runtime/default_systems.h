// The engine's standard systems, wired into a world in the order the frame needs them.
#pragma once

namespace engine {

class World;

// Adds input, audio, physics, UI and the scene module; each module adds one line in
// default_systems.cpp.
void AddDefaultSystems(World& world);

}  // namespace engine
