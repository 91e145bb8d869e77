#include "engine/scene/world_resolver.h"

#include "engine/scene/assets.h"

namespace engine {

Assets* WorldResolver::GetAssets() const {
    // A world without the scene module still resolves objects; asset paths stay unbound.
    try {
        return &world_.GetAssets();
    } catch (const SetupError&) {
        return nullptr;
    }
}

}  // namespace engine
