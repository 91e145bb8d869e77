#include "engine/physics/physics_types.h"
#include "engine/reflection/registry.h"
#include "engine/scene/prefab.h"

namespace engine {

// Each engine module adds its types here (one line per type).
void RegisterEngineTypes() {
    RegisterAsset<Prefab>("Prefab");
    RegisterPhysicsTypes();
}

}  // namespace engine
