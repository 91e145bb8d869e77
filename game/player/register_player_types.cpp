/*
 * Single entry point for registering the player-controls types: it enters the weapon enum and
 * three components itself, then hands over to the marker and tutorial registrations.
 */
#include "game/player/register_player_types.h"

#include "engine/reflection/registry.h"
#include "game/player/gameplay_instruction.h"
#include "game/player/player_health_bar.h"
#include "game/player/player_ui_manager.h"
#include "game/player/register_marker_types.h"
#include "game/player/register_tutorial_types.h"

namespace game {

void RegisterPlayerTypes() {
    using Weapon = PlayerUIManager::CurrentlyEquipedWeapon;
    // These numbers repeat the enumerators in PlayerUIManager by hand and must stay equal to them.
    // They are also slot indexes: Bow is 6, so its button is weaponButtons[6], and a changed
    // number would point at another weapon's button.
    engine::RegisterEnum<Weapon>("CurrentlyEquipedWeapon", {{"None", 0},
                                                            {"Axe", 1},
                                                            {"Club", 2},
                                                            {"Mace", 3},
                                                            {"Sword", 4},
                                                            {"Hammer", 5},
                                                            {"Bow", 6}});
    engine::RegisterComponent<PlayerUIManager>("PlayerUIManager");
    engine::RegisterComponent<PlayerHealthBar>("PlayerHealthBar");
    engine::RegisterComponent<GameplayInstruction>("GameplayInstruction");
    RegisterMarkerTypes();
    RegisterTutorialTypes();
}

}  // namespace game
