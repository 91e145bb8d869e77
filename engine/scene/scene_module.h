// Gives a world its asset cache and scene manager, and the system that drives asynchronous scene
// loading at the end of each frame. The app and the test world call it once per world.
#pragma once

namespace engine {

class World;

void InstallSceneModule(World& world);

}  // namespace engine
