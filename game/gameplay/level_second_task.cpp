/*
 * Reacts to the player's entry by setting up the bow controls and switching its own object off,
 * then lets the stored story-one level decide the rest. Levels 3, 12, 16 and 17 carry on after
 * this trigger, while the others are won with a delay of 1.
 */
#include "game/gameplay/level_second_task.h"

#include "engine/physics/collider.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/level_outcome.h"
#include "game/gameplay/scene_switches.h"
#include "game/player/player_ui_manager.h"

namespace game {

void LevelSecondTask::Reflect(engine::TypeBuilder<LevelSecondTask>& /*t*/) {}

void LevelSecondTask::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    BowButtons();
    GetGameObject().SetActive(false);
    const int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    if (PlayerUIManager* panel = PlayerUIManager::instance.Get()) {
        // Runs after BowButtons, which leaves the joystick alone. Level 12 matches neither branch,
        // so its joystick stays as it was.
        if (level == 3 || level == 16) {
            SetActiveChecked(*this, panel->joystickButton, false, "joystickButton");
        } else if (level == 17) {
            SetActiveChecked(*this, panel->joystickButton, true, "joystickButton");
        }
    }
    if (level != 3 && level != 12 && level != 16 && level != 17) EndStoryLevel(*this, true, 1);
}

// Without a control panel nothing is handed over, yet OnTriggerEnter still goes on to its level
// checks.
void LevelSecondTask::BowButtons() {
    PlayerUIManager* panel = ControlPanel(*this);
    if (!panel) return;
    panel->HideWeaponButton(false);
    panel->EquipWeapon_Bow();
    SetSlotActive(*this, panel->weaponButtons, 4, true, "weaponButtons");
    SetActiveChecked(*this, panel->combatButton, true, "combatButton");
    SetActiveChecked(*this, panel->combatButton2, false, "combatButton2");
    SetActiveChecked(*this, panel->jumpButton, false, "jumpButton");
    SetActiveChecked(*this, panel->zoomButton, false, "zoomButton");
    SetActiveChecked(*this, panel->mountButton, false, "mountButton");
    SetActiveChecked(*this, panel->disMountButton, false, "disMountButton");
}

}  // namespace game
