// Switches a scene between its environment variants: each story level number has one patch,
// and exactly that patch is shown.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class EnvPatchLoader : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> patches;

    static void Reflect(engine::TypeBuilder<EnvPatchLoader>& t);

    // Shows the patch of level number `value` (1-based); other numbers change nothing.
    void DecidePatch(int value);
    // Shows patches[index] only; when that changes what is shown, the navigation mesh is
    // rebuilt from the scene as it now stands.
    void LoadPatch(int index);

    // The patch of level number `value`, none outside 1..20.
    static std::optional<int> PatchOfLevel(int value);

  private:
    void RebuildNavigation();
};

}  // namespace game
