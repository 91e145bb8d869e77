/*
 * Registers the enums and components of mission play under string names, then hands over to three
 * further functions for the task, battle and presentation types. One call to RegisterGameplayTypes
 * therefore covers all four groups. Each registration pairs a C++ type with its name, and an enum
 * also lists the names and numbers of its values.
 */
#include "game/gameplay/register_gameplay_types.h"

#include "engine/reflection/registry.h"
#include "game/gameplay/damage_manager.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/enemy_last_point.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/env_patch_loader.h"
#include "game/gameplay/game_over_menu_manager.h"
#include "game/gameplay/hit_body.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/hud_popup.h"
#include "game/gameplay/kill_counter.h"
#include "game/gameplay/level_loader.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/level_nav_mesh.h"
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
    // The numbers are written out by hand, so a change to the values of LevelType has to be
    // repeated here.
    engine::RegisterEnum<LevelType>("LevelType",
                                    {{"WarriorWithoutHorse", 0}, {"WarriorWithHorse", 1}});
    // TimeMenuManager compares a level's mode with Unlimited to choose between counting up and
    // counting down.
    engine::RegisterEnum<LevelMode>("LevelMode", {{"Timed", 0}, {"Unlimited", 1}});
    // The string is separate from the C++ name: renaming the class alone leaves the registered
    // name as it was.
    engine::RegisterComponent<LevelManager>("LevelManager");
    engine::RegisterComponent<LevelLoader>("LevelLoader");
    engine::RegisterComponent<EnvPatchLoader>("EnvPatchLoader");
    engine::RegisterComponent<TimeMenuManager>("TimeMenuManager");
    engine::RegisterComponent<PauseMenuManager>("PauseMenuManager");
    engine::RegisterComponent<PlayerSpawnerMenuManager>("PlayerSpawnerMenuManager");
    engine::RegisterComponent<HudMenuManager>("HudMenuManager");
    engine::RegisterComponent<GameOverMenuManager>("GameOverMenuManager");
    engine::RegisterComponent<RateUsPrompt>("RateUsPrompt");
    engine::RegisterEnum<DeathType>("DeathType", {{"Animation", 0}, {"Ragdoll", 1}});
    engine::RegisterEnum<DefendBaseEnemyType>(
        "DefendBaseEnemyType", {{"SimpleEnemy", 0}, {"RunningEnemy", 1}, {"GaintEnemy", 2}});
    engine::RegisterComponent<DefendBaseManager>("DefendBaseManager");
    engine::RegisterComponent<DamageManager>("DamageManager");
    engine::RegisterComponent<HitBody>("HitBody");
    engine::RegisterComponent<EnemySpawner>("EnemySpawner");
    engine::RegisterComponent<EnemyLastPoint>("EnemyLastPoint");
    engine::RegisterComponent<KillCounter>("KillCounter");
    engine::RegisterComponent<LevelNavMesh>("LevelNavMesh");
    engine::RegisterComponent<HudPopup>("HudPopup");
    engine::RegisterComponent<LevelObjectiveMenuManager>("LevelObjectiveMenuManager");
    // These keep the includes of each group in its own source file. Without them, types such as
    // TaskManager, SpectatorOrbit and TextureScroll would not be registered by this function.
    RegisterTaskTypes();
    RegisterBattleTypes();
    RegisterPresentationTypes();
}

}  // namespace game
