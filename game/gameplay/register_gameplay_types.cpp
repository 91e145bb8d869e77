#include "game/gameplay/register_gameplay_types.h"

#include "engine/reflection/registry.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/env_patch_loader.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/hud_popup.h"
#include "game/gameplay/level_loader.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/level_objective_menu_manager.h"
#include "game/gameplay/pause_menu_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/rate_us_prompt.h"
#include "game/gameplay/register_battle_types.h"
#include "game/gameplay/register_presentation_types.h"
#include "game/gameplay/register_task_types.h"
#include "game/gameplay/time_menu_manager.h"

namespace game {

void RegisterGameplayTypes() {
    engine::RegisterEnum<LevelType>("LevelType",
                                    {{"WarriorWithoutHorse", 0}, {"WarriorWithHorse", 1}});
    engine::RegisterEnum<LevelMode>("LevelMode", {{"Timed", 0}, {"Unlimited", 1}});
    engine::RegisterComponent<LevelManager>("LevelManager");
    engine::RegisterComponent<LevelLoader>("LevelLoader");
    engine::RegisterComponent<EnvPatchLoader>("EnvPatchLoader");
    engine::RegisterComponent<TimeMenuManager>("TimeMenuManager");
    engine::RegisterComponent<PauseMenuManager>("PauseMenuManager");
    engine::RegisterComponent<PlayerSpawnerMenuManager>("PlayerSpawnerMenuManager");
    engine::RegisterComponent<HudMenuManager>("HudMenuManager");
    engine::RegisterComponent<GameOverMenuManager>("GameOverMenuManager");
    engine::RegisterComponent<RateUsPrompt>("RateUsPrompt");
    engine::RegisterComponent<DefendBaseManager>("DefendBaseManager");
    engine::RegisterComponent<HudPopup>("HudPopup");
    engine::RegisterComponent<LevelObjectiveMenuManager>("LevelObjectiveMenuManager");
    RegisterTaskTypes();
    RegisterBattleTypes();
    RegisterPresentationTypes();
}

}  // namespace game
