#include "engine/core/system.h"
#include "engine/core/world.h"

namespace engine {

void AddDefaultSystems(World& world) {}

}  // namespace engine
