/*
 * Ties string names to the battle types in the engine's registry, one enum first and then the
 * components.
 */
#include "game/gameplay/register_battle_types.h"

#include "engine/reflection/registry.h"
#include "game/gameplay/companion_ins.h"
#include "game/gameplay/death_reporter.h"
#include "game/gameplay/main_enemy.h"
#include "game/gameplay/spectator_orbit.h"

namespace game {

void RegisterBattleTypes() {
    // The enum is nested in DeathReporter but registered under the bare name "Fallen"; "Companion"
    // is paired with 1.
    engine::RegisterEnum<DeathReporter::Fallen>("Fallen",
                                                {{"Enemy", 0}, {"Companion", 1}, {"Player", 2}});
    engine::RegisterComponent<DeathReporter>("DeathReporter");
    engine::RegisterComponent<CompanionIns>("CompanionIns");
    engine::RegisterComponent<MainEnemy>("MainEnemy");
    engine::RegisterComponent<SpectatorOrbit>("SpectatorOrbit");
}

}  // namespace game
