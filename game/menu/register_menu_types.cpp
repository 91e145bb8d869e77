/*
 * Publishes the menu's enums and component classes to the engine's reflection registry, under
 * string names that match the C++ ones. The enums go in first and the components follow, in one
 * straight run that keeps no state of its own. A new menu component needs its include above and
 * its own registration in the list below.
 */
#include "game/menu/register_menu_types.h"

#include "engine/reflection/registry.h"
#include "game/menu/back_to_menu.h"
#include "game/menu/canvas_handler.h"
#include "game/menu/info_dialoge.h"
#include "game/menu/level_objective.h"
#include "game/menu/level_select.h"
#include "game/menu/menu_names.h"
#include "game/menu/mode_selection_menu_manager.h"
#include "game/menu/top_bar_script.h"

namespace game {

void RegisterMenuTypes() {
    engine::RegisterEnum<MenuNames>("MenuNames", {{"MAIN_MENU", 0},
                                                  {"GEAR_SELECTION", 1},
                                                  {"MODE_SELECTION", 2},
                                                  {"LEVEL_SELECTION", 3},
                                                  {"CHARACTER_SELECTION", 4},
                                                  {"HORSE_SELECTION", 5}});
    // The number belongs to the entry and does not follow from its position: LOADING is the
    // seventh name yet has the value 7, not 6, and GRENADE_STORE comes next with 11. Give a new
    // entry its own number rather than counting rows.
    engine::RegisterEnum<SubMenuNames>("SubMenuNames", {{"NAME_PANEL", 0},
                                                        {"PRIVACY_POLICY", 1},
                                                        {"LANGUAGE_POPUP", 2},
                                                        {"SETTING_POPUP", 3},
                                                        {"STORE", 4},
                                                        {"INFO_POPUP", 5},
                                                        {"LOADING", 7},
                                                        {"GRENADE_STORE", 11},
                                                        {"HEALTH_KIT_STORE", 12},
                                                        {"DAILY_REWARD", 13},
                                                        {"LEVEL_UP_POPUP", 14}});
    engine::RegisterComponent<TopBarScript>("TopBarScript");
    engine::RegisterComponent<InfoDialoge>("InfoDialoge");
    engine::RegisterComponent<CanvasHandler>("CanvasHandler");
    engine::RegisterComponent<ModeSelectionMenuManager>("ModeSelectionMenuManager");
    engine::RegisterComponent<LevelSelect>("LevelSelect");
    engine::RegisterComponent<LevelObjective>("LevelObjective");
    engine::RegisterComponent<BackToMenu>("BackToMenu");
}

}  // namespace game
