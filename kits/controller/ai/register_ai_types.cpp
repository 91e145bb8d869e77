/*
 * Makes the AI's state enum, difficulty struct and two components known by name to the reflection
 * registry, all in one call.
 */
#include "kits/controller/ai/register_ai_types.h"

#include "engine/reflection/registry.h"
#include "kits/controller/ai/ai_difficulty.h"
#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/ai/attack_coordinator.h"

namespace kits {

void RegisterAITypes() {
    // These names and numbers are written out by hand, not read from AIState, so a state that is
    // added, renamed or renumbered there needs its row here changed to match.
    engine::RegisterEnum<AIState>("AIState", {{"Idle", 0},
                                              {"Patrol", 1},
                                              {"Alert", 2},
                                              {"Chase", 3},
                                              {"Circle", 4},
                                              {"Attack", 5},
                                              {"Flee", 6},
                                              {"Search", 7},
                                              {"Return", 8},
                                              {"Follow", 9},
                                              {"Dead", 10}});
    engine::RegisterStruct<AIDifficulty>("AIDifficulty");
    engine::RegisterComponent<AttackCoordinator>("AttackCoordinator");
    engine::RegisterComponent<AIFighter>("AIFighter");
}

}  // namespace kits
