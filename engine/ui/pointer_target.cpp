/*
 * Allows interaction only while the component is active and enabled and its group state permits
 * it.
 */
#include "engine/ui/pointer_target.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool PointerTarget::IsInteractable() const {
    return IsActiveAndEnabled() && GroupStateOf(GetGameObject()).interactable;
}

}  // namespace engine
