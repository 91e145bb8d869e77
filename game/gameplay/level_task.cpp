/*
 * Picks one of three fixed scripts from the stored story-one level when the player enters. Level 3
 * switches the follow-up object off, a group of middle levels switches it on, and level 19 first
 * sets up the sword controls. Other levels ignore the entry.
 */
#include "game/gameplay/level_task.h"

#include "engine/physics/collider.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/scene_switches.h"
#include "game/player/player_ui_manager.h"

namespace game {

void LevelTask::Reflect(engine::TypeBuilder<LevelTask>& t) {
    t.Field("EnableAfterComplete", &LevelTask::EnableAfterComplete);
}

void LevelTask::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    switch (PlayerPrefsManager::GetCurrentLevelOfStoryOne()) {
        case 3:
            SetActiveChecked(*this, EnableAfterComplete, false, "EnableAfterComplete");
            // This case leaves the trigger's own object active, so a later entry runs it again;
            // the cases below switch theirs off.
            break;
        case 4:
        case 5:
        case 6:
        case 12:
        case 16:
            SetActiveChecked(*this, EnableAfterComplete, true, "EnableAfterComplete");
            GetGameObject().SetActive(false);
            break;
        case 19:
            SwordForTheLastLevel();
            SetActiveChecked(*this, EnableAfterComplete, true, "EnableAfterComplete");
            GetGameObject().SetActive(false);
            break;
        default:
            break;
    }
}

// Sets the individual buttons outright instead of relying on what an earlier trigger left. Zoom is
// the one extra control shown here. A missing panel skips only the hand-over; the caller still
// switches the follow-up object on.
void LevelTask::SwordForTheLastLevel() {
    PlayerUIManager* panel = ControlPanel(*this);
    if (!panel) return;
    panel->HideWeaponButton(false);
    panel->EquipWeapon_Sword();
    SetSlotActive(*this, panel->weaponButtons, 4, true, "weaponButtons");
    SetActiveChecked(*this, panel->combatButton, true, "combatButton");
    SetActiveChecked(*this, panel->combatButton2, false, "combatButton2");
    SetActiveChecked(*this, panel->jumpButton, false, "jumpButton");
    SetActiveChecked(*this, panel->zoomButton, true, "zoomButton");
    SetActiveChecked(*this, panel->mountButton, false, "mountButton");
    SetActiveChecked(*this, panel->disMountButton, false, "disMountButton");
}

}  // namespace game
