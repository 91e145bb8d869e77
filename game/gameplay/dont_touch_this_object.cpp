/*
 * Reacts to the exit and not the entry, ignores colliders that are not the player's, and remembers
 * nothing between exits.
 */
#include "game/gameplay/dont_touch_this_object.h"

#include "engine/physics/collider.h"
#include "game/gameplay/level_outcome.h"
#include "game/gameplay/scene_switches.h"

namespace game {

void DontTouchThisObject::Reflect(engine::TypeBuilder<DontTouchThisObject>& /*t*/) {}

void DontTouchThisObject::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) EndStoryLevel(*this, false, 1);
}

}  // namespace game
