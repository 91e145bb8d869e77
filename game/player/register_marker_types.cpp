/*
 * Makes the marker components and the NPC kind enum known to the reflection registry by string
 * name, in one call made from the player registration.
 */
#include "game/player/register_marker_types.h"

#include "engine/reflection/registry.h"
#include "game/player/auto_lock_trigger.h"
#include "game/player/hover_marker.h"
#include "game/player/lock_on_indicator.h"
#include "game/player/mini_map_activator.h"
#include "game/player/v_active_enemy_from_stealth.h"

namespace game {

void RegisterMarkerTypes() {
    // Each pair ties a name to the number behind it, so renumbering MiniMapActivator::NPCType
    // means changing this table too.
    engine::RegisterEnum<MiniMapActivator::NPCType>(
        "NPCType", {{"Companion", 0}, {"Enemy", 1}, {"Horse", 2}, {"Waypoint", 3}});
    engine::RegisterComponent<LockOnIndicator>("LockOnIndicator");
    engine::RegisterComponent<AutoLockTrigger>("AutoLockTrigger");
    engine::RegisterComponent<vActiveEnemyFromStealth>("vActiveEnemyFromStealth");
    engine::RegisterComponent<MiniMapActivator>("MiniMapActivator");
    engine::RegisterComponent<HoverMarker>("HoverMarker");
}

}  // namespace game
