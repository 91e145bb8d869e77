/*
 * Combines the fading and locking of nested groups by walking up to the root, then folding each
 * level in on the way back.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("alpha", &CanvasGroup::alpha);
}

GroupState GroupState::Under(const Object& object) const {
    GroupState state = *this;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        // A disabled group has no effect, not even through its alpha.
        if (!group->IsEnabled()) continue;
        // Two nested groups at 0.5 give 0.25.
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

GroupState GroupStateOf(const Object& object) {
    const Object* parent = object.GetParent();
    // The recursion ends at a root, which starts from the defaults.
    GroupState above = parent ? GroupStateOf(*parent) : GroupState{};
    return above.Under(object);
}

}  // namespace engine
