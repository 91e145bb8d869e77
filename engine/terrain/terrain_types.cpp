/*
 * Registers the terrain component so that it can be found by name.
 */
#include "engine/terrain/terrain_types.h"

#include "engine/reflection/registry.h"
#include "engine/terrain/terrain.h"

namespace engine {

void RegisterTerrainTypes() { RegisterComponent<Terrain>("Terrain"); }

}  // namespace engine
