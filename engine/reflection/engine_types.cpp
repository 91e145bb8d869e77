#include "engine/reflection/registry.h"
#include "engine/scene/prefab.h"

namespace engine {

// Each engine module adds its types here (one line per type).
void RegisterEngineTypes() {
    RegisterAsset<Prefab>("Prefab");
}

}  // namespace engine
