/*
 * Calls the modules' registration functions in a fixed sequence: the engine first, then the kits,
 * then the game. main calls it once, after the command line is parsed and before validation, a
 * replay or a game begins, so the types are registered by the time any scene is read. A new module
 * needs both its include and its own line in the function.
 */
#include "apps/dunmarrow/register_types.h"

#include "engine/reflection/registry.h"
#include "engine/runtime/engine_types.h"
#include "game/core/register_core_types.h"
#include "game/economy/register_economy_types.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/menu/register_menu_types.h"
#include "game/player/register_player_types.h"
#include "kits/ads/register_ads_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/horse/register_horse_types.h"
#include "kits/minimap/register_minimap_types.h"
#include "kits/touch_input/register_touch_input_types.h"
#include "kits/tween/register_tween_types.h"
#include "kits/waypoints/register_waypoints_types.h"

namespace dunmarrow {

// One line per module; each registration function is idempotent.
void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    kits::RegisterTweenTypes();
    kits::RegisterControllerTypes();
    kits::RegisterTouchInputTypes();
    kits::RegisterMinimapTypes();
    kits::RegisterWaypointsTypes();
    kits::RegisterHorseTypes();
    kits::RegisterAdsTypes();
    game::RegisterCoreTypes();
    game::RegisterEconomyTypes();
    game::RegisterMenuTypes();
    game::RegisterPlayerTypes();
    game::RegisterGameplayTypes();
}

}  // namespace dunmarrow
