/*
 * Registers the team, control and health types itself, then calls the body, combat and AI
 * registrations, so one call covers the kit.
 */
#include "kits/controller/register_controller_types.h"

#include "engine/reflection/registry.h"
#include "kits/controller/ai/register_ai_types.h"
#include "kits/controller/character_control.h"
#include "kits/controller/health.h"
#include "kits/controller/register_body_types.h"
#include "kits/controller/register_combat_types.h"
#include "kits/controller/team.h"

namespace kits {

void RegisterControllerTypes() {
    // The numbers must match the Team enum, which Health uses for its team field.
    engine::RegisterEnum<Team>("Team", {{"Player", 0}, {"Enemy", 1}});
    engine::RegisterComponent<CharacterControl>("CharacterControl");
    engine::RegisterComponent<Health>("Health");
    RegisterBodyTypes();
    RegisterCombatTypes();
    RegisterAITypes();
}

}  // namespace kits
