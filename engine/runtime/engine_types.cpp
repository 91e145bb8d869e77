/*
 * Registers the engine's types by calling one function for each module, so a module's own list of
 * types stays with that module.
 */
#include "engine/runtime/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/reflection/registry.h"
#include "engine/render/render_types.h"
#include "engine/scene/prefab.h"
#include "engine/showcase/showcase_types.h"
#include "engine/terrain/terrain_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

// Each engine module adds its types here (one line per type).
void RegisterEngineTypes() {
    // Registered directly under the given name, while the lines below each hand over to a module.
    RegisterAsset<Prefab>("Prefab");
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterNavigationTypes();
    RegisterTerrainTypes();
    RegisterShowcaseTypes();
    RegisterUiTypes();
}

}  // namespace engine
