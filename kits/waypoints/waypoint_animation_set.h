// How a walker's figure shows one of its moods (walking, reeling from a hit, crawling), as
// animator data: a state to cross-fade into, a trigger to fire and a bool parameter held on while
// the set is in use. Any of the three may be left empty; with the humanoid controller the hit
// reaction is the "hit" trigger and the crawl the "crawl" bool, and its transitions do the rest.
#pragma once

#include <string>

#include "engine/reflection/type_builder.h"

namespace engine {
class Animator;
}

namespace kits {

struct WaypointAnimationSet {
    std::string state;  // cross-faded into when the set is switched on; empty: none
    float fade = 0.2f;  // seconds of that cross-fade
    std::string trigger;
    std::string flag;  // bool parameter: true while this set is on, false once another is

    static void Reflect(engine::TypeBuilder<WaypointAnimationSet>& t);

    // Turns `previous`'s flag off (unless this set holds the same one), then this set's flag on,
    // fires its trigger and starts its state.
    void SwitchOn(engine::Animator& animator, const WaypointAnimationSet& previous) const;
};

}  // namespace kits
