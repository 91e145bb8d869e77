/*
 * Looks an action up in the bindings asset through the world's asset store and hands its entry
 * back by value, so the caller's copy does not depend on the asset staying loaded.
 */
#include "kits/touch_input/bound_controls.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace kits {

namespace {

constexpr const char* kBindingsPath = "data/input_bindings.json";

}  // namespace

std::optional<ButtonBinding> FindButtonBinding(engine::World& world, std::string_view action) {
    std::string missing;
    engine::Assets& assets = world.GetAssets();
    if (!assets.CheckExists(kBindingsPath, &missing)) return std::nullopt;
    std::shared_ptr<const InputBindings> bindings = assets.Load<InputBindings>(kBindingsPath);
    if (!bindings) return std::nullopt;
    // The scan stops at the first match: of two entries for one action, the later is ignored here.
    for (const ButtonBinding& binding : bindings->buttons) {
        if (binding.action == action) return binding;
    }
    return std::nullopt;
}

}  // namespace kits
