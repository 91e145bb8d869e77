#include "game/gameplay/env_patch_loader.h"

#include <array>

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"

namespace game {

void EnvPatchLoader::Reflect(engine::TypeBuilder<EnvPatchLoader>& t) {
    t.Field("patches", &EnvPatchLoader::patches);
    t.Method("DecidePatch", &EnvPatchLoader::DecidePatch);
    t.Method("LoadPatch", &EnvPatchLoader::LoadPatch);
}

std::optional<int> EnvPatchLoader::PatchOfLevel(int value) {
    // Level numbers 1..20; the campaign revisits its places, so patches repeat.
    static constexpr std::array<int, 20> kPatchOfLevel = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4,
                                                          6, 6, 6, 0, 1, 2, 3, 4, 5, 6};
    if (value < 1 || value > static_cast<int>(kPatchOfLevel.size())) return std::nullopt;
    return kPatchOfLevel[static_cast<size_t>(value - 1)];
}

void EnvPatchLoader::DecidePatch(int value) {
    if (std::optional<int> patch = PatchOfLevel(value)) LoadPatch(*patch);
}

void EnvPatchLoader::LoadPatch(int index) {
    engine::Object& chosen = *engine::At(patches, index);
    bool changed = false;
    for (const engine::Ref<engine::Object>& each : patches) {
        if (each.Get() != &chosen && each->ActiveSelf()) {
            each->SetActive(false);
            changed = true;
        }
    }
    if (!chosen.ActiveSelf()) {
        chosen.SetActive(true);
        changed = true;
    }
    if (changed) RebuildNavigation();
}

void EnvPatchLoader::RebuildNavigation() {
    // The scene's mesh was built as it loaded, from whichever patch was shown then; enemies
    // must walk the ground of the patch shown now. A world that never built one (a level made
    // in code) is left without.
    engine::World& world = GetWorld();
    auto* navigation = world.GetSystem<engine::NavigationSystem>();
    if (navigation && navigation->GetNavMesh()) engine::NavigationSystem::BuildNow(world);
}

}  // namespace game
