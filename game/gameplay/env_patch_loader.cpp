#include "game/gameplay/env_patch_loader.h"

#include <array>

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
    for (const engine::Ref<engine::Object>& each : patches) {
        if (each.Get() != &chosen) each->SetActive(false);
    }
    chosen.SetActive(true);
}

}  // namespace game
