/*
 * Runs a configurable list of steps when the player enters: object switching, a voice played once,
 * weapon hand-overs, the win, the joystick and a scene event. Flags set on the component choose
 * the optional steps, and the methods are also registered by name, so they can be called one at a
 * time. The weapon methods share the same pattern of fetching the control panel, equipping and
 * then setting buttons. Switching off is scheduled first but takes effect only after the whole
 * entry has been handled.
 */
#include "game/gameplay/level_task_controller.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/gameplay/level_outcome.h"
#include "game/gameplay/scene_switches.h"
#include "game/player/player_ui_manager.h"

namespace game {

void LevelTaskController::Reflect(engine::TypeBuilder<LevelTaskController>& t) {
    t.Field("bowLevel", &LevelTaskController::bowLevel);
    t.Field("equipSword", &LevelTaskController::equipSword);
    t.Field("equipAxe", &LevelTaskController::equipAxe);
    t.Field("equipMace", &LevelTaskController::equipMace);
    t.Field("equipHammer", &LevelTaskController::equipHammer);
    t.Field("equipClub", &LevelTaskController::equipClub);
    t.Field("levelTaskComplete", &LevelTaskController::levelTaskComplete);
    t.Field("timeDelayForComplete", &LevelTaskController::timeDelayForComplete);
    t.Field("joystickDisplay", &LevelTaskController::joystickDisplay);
    t.Field("enableObjects", &LevelTaskController::enableObjects);
    t.Field("disableObjects", &LevelTaskController::disableObjects);
    t.Field("audioPlayed", &LevelTaskController::audioPlayed);
    t.Field("audioS", &LevelTaskController::audioS);
    t.Field("useEvent", &LevelTaskController::useEvent);
    t.Field("Task", &LevelTaskController::Task);
    t.Field("disableTime", &LevelTaskController::disableTime);
    t.Method("EnableObjects", &LevelTaskController::EnableObjects);
    t.Method("BowLevel", &LevelTaskController::BowLevel);
    t.Method("EquipSword", &LevelTaskController::EquipSword);
    t.Method("EquipAxe", &LevelTaskController::EquipAxe);
    t.Method("EquipMace", &LevelTaskController::EquipMace);
    t.Method("EquipHammer", &LevelTaskController::EquipHammer);
    t.Method("EquipClub", &LevelTaskController::EquipClub);
    t.Method("LevelTaskComplete", &LevelTaskController::LevelTaskComplete);
    t.Method("JoystickDisplay", &LevelTaskController::JoystickDisplay);
    t.Method("DelayDeactivate", &LevelTaskController::DelayDeactivate);
}

void LevelTaskController::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Only schedules the switch-off; DeactivateAfter waits at least until the next frame, so the
    // steps below still run on an active object.
    DelayDeactivate(disableTime);
    EnableObjects();
    // The trigger stays active for disableTime, so the player can enter again; this flag keeps the
    // voice from repeating while the other steps do run again.
    if (!audioPlayed) {
        PlayOnce(*this, audioS, "audioS");
        audioPlayed = true;
    }
    // The weapon flags are independent, not exclusive. With bowLevel and equipSword both set, the
    // bow is handed over first and the sword after it, so the last flag in this order decides the
    // final weapon call.
    if (bowLevel) BowLevel();
    if (equipSword) EquipSword();
    if (equipAxe) EquipAxe();
    if (equipMace) EquipMace();
    if (equipHammer) EquipHammer();
    if (equipClub) EquipClub();
    if (levelTaskComplete) LevelTaskComplete();
    // Only ever shows the joystick. A false flag hides it solely through BowLevel or MeleeButtons,
    // so a trigger that hands over no weapon leaves the joystick untouched.
    if (joystickDisplay) JoystickDisplay();
    if (useEvent) Task.Invoke();
}

// Enabling comes before disabling, so an object named in both lists ends up off.
void LevelTaskController::EnableObjects() {
    SetAllActive(*this, enableObjects, true, "enableObjects");
    SetAllActive(*this, disableObjects, false, "disableObjects");
}

// Sets the full bow layout, including controls that the melee hand-overs never touch, such as the
// bow indicator, jump and lock-on.
void LevelTaskController::BowLevel() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Bow();
        panel->HideWeaponButton(false);
        SetSlotActive(*this, panel->weaponButtons, 6, true, "weaponButtons");
        SetActiveChecked(*this, panel->bowIndicator, true, "bowIndicator");
        SetActiveChecked(*this, panel->combatButton, true, "combatButton");
        SetActiveChecked(*this, panel->combatButton2, false, "combatButton2");
        SetActiveChecked(*this, panel->jumpButton, true, "jumpButton");
        SetActiveChecked(*this, panel->zoomButton, false, "zoomButton");
        SetActiveChecked(*this, panel->mountButton, false, "mountButton");
        SetActiveChecked(*this, panel->disMountButton, false, "disMountButton");
        // Follows the trigger's flag both ways, so a bow trigger with joystickDisplay false takes
        // the joystick away.
        SetActiveChecked(*this, panel->joystickButton, joystickDisplay, "joystickButton");
        SetActiveChecked(*this, panel->lockOnButton, true, "lockOnButton");
    }
    engine::LogInfo("BowLevel");
}

// Equips first and sets the buttons second, like the other melee methods below; they differ only
// in the weapon call. Without a panel neither step happens.
void LevelTaskController::EquipSword() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Sword();
        MeleeButtons(*panel);
    }
}

void LevelTaskController::EquipAxe() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Axe();
        MeleeButtons(*panel);
    }
}

void LevelTaskController::EquipMace() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Mace();
        MeleeButtons(*panel);
    }
}

void LevelTaskController::EquipHammer() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Hammer();
        MeleeButtons(*panel);
    }
}

void LevelTaskController::EquipClub() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        panel->EquipWeapon_Club();
        MeleeButtons(*panel);
    }
}

// Passes timeDelayForComplete on as the end screen's delay, 3 unless the scene sets another value.
// The win is marked at once; only the screen waits.
void LevelTaskController::LevelTaskComplete() {
    EndStoryLevel(*this, true, timeDelayForComplete);
}

// Ignores the joystickDisplay flag, so a direct call shows the joystick even on a trigger whose
// flag is false.
void LevelTaskController::JoystickDisplay() {
    if (PlayerUIManager* panel = ControlPanel(*this)) {
        SetActiveChecked(*this, panel->joystickButton, true, "joystickButton");
    }
}

// Uses the argument and not the disableTime field, so a caller can choose a different delay. Each
// call starts its own routine.
void LevelTaskController::DelayDeactivate(float seconds) {
    StartCoroutine(DeactivateAfter(seconds));
}

// Jump, zoom, mount, dismount, lock-on and the bow indicator are not set here, so a melee trigger
// that must change them has to do so through its object lists or event.
void LevelTaskController::MeleeButtons(PlayerUIManager& panel) const {
    panel.HideWeaponButton(false);
    SetActiveChecked(*this, panel.combatButton, true, "combatButton");
    SetActiveChecked(*this, panel.joystickButton, joystickDisplay, "joystickButton");
}

engine::Routine LevelTaskController::DeactivateAfter(float seconds) {
    // Even with no delay the object goes in the next frame, after every step of this entry.
    if (seconds > 0) {
        // The wait runs on game time, so it stands still while the pause menu holds timeScale at
        // 0.
        co_await engine::WaitForSeconds{seconds};
    } else {
        co_await engine::NextFrame{};
    }
    GetGameObject().SetActive(false);
}

}  // namespace game
