/*
 * Applies one set of animator data over the previous one, skipping names left empty. Bools change
 * first, then the trigger fires and the cross-fade starts.
 */
#include "kits/waypoints/waypoint_animation_set.h"

#include "engine/animation/animator.h"

namespace kits {

void WaypointAnimationSet::Reflect(engine::TypeBuilder<WaypointAnimationSet>& t) {
    t.Field("state", &WaypointAnimationSet::state);
    t.Field("fade", &WaypointAnimationSet::fade);
    t.Field("trigger", &WaypointAnimationSet::trigger);
    t.Field("flag", &WaypointAnimationSet::flag);
}

void WaypointAnimationSet::SwitchOn(engine::Animator& animator,
                                    const WaypointAnimationSet& previous) const {
    // A flag both sets share is left alone rather than set false and then true again.
    if (!previous.flag.empty() && previous.flag != flag) animator.SetBool(previous.flag, false);
    if (!flag.empty()) animator.SetBool(flag, true);
    if (!trigger.empty()) animator.SetTrigger(trigger);
    if (!state.empty()) animator.CrossFade(state, fade);
}

}  // namespace kits
