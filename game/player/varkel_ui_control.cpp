/*
 * Arranges the control panel when the player enters the zone, keyed by the stored level of story
 * one. OnTriggerEnter fetches the panel and the level, then SetWeaponButtons chooses a switch case
 * and SetActionButtons a table row, so one level's setup is spread over both. Button changes apply
 * at once, while a weapon draw follows after kEquipDelay.
 */
#include "game/player/varkel_ui_control.h"

#include <array>

#include "engine/physics/collider.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/scene_switches.h"
#include "game/player/player_ui_manager.h"

namespace game {

namespace {

// An index into the panel's weaponButtons: levels 1 and 2 switch this slot on, level 4 switches it
// off.
constexpr int kSwordSlot = 4;
constexpr int kBowSlot = 6;
// Game seconds between the buttons changing and the zone's weapon being drawn.
constexpr float kEquipDelay = 0.5f;

// One action button's setting: shown, hidden, or left as it is.
enum Switch : signed char { Keep = -1, Hide = 0, Show = 1 };

// The order of `buttons` must match the `targets` array in SetActionButtons, because the two are
// paired by index.
struct ActionButtons {
    int level;
    // combat, combat2, jump, zoom, mount, dismount, joystick
    std::array<Switch, 7> buttons;
};

// Rows are found by their level value, not by position, so gaps are fine. Level 2, for example,
// shows both combat buttons and hides the other five; levels 0 and 1 leave the joystick as it was.
constexpr std::array kActionButtons{
    ActionButtons{0, {Show, Hide, Hide, Hide, Hide, Hide, Keep}},
    ActionButtons{1, {Hide, Hide, Hide, Hide, Hide, Hide, Keep}},
    ActionButtons{2, {Show, Show, Hide, Hide, Hide, Hide, Hide}},
    ActionButtons{3, {Show, Show, Show, Show, Show, Show, Show}},
    ActionButtons{4, {Show, Show, Show, Show, Hide, Hide, Show}},
    ActionButtons{5, {Hide, Hide, Show, Hide, Hide, Hide, Show}},
    ActionButtons{19, {Show, Hide, Show, Show, Hide, Hide, Show}},
};

}  // namespace

void VarkelUIControl::Reflect(engine::TypeBuilder<VarkelUIControl>&) {}

void VarkelUIControl::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    PlayerUIManager* panel = ControlPanel(*this);
    if (panel == nullptr) return;
    int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    SetWeaponButtons(*panel, level);
    SetActionButtons(*panel, level);
}

void VarkelUIControl::SetWeaponButtons(PlayerUIManager& panel, int level) {
    // Takes a member pointer so that sword and bow share one delayed path. The panel is looked up
    // again when the delay ends, not captured, and the draw is skipped if there is none by then.
    auto equipLater = [this](void (PlayerUIManager::*equip)()) {
        Invoke(
            [this, equip] {
                if (PlayerUIManager* later = ControlPanel(*this)) (later->*equip)();
            },
            kEquipDelay, "Equip");
    };
    switch (level) {
        case 0:
        case 3:
        case 5:
            panel.HideWeaponButton(false);
            break;
        case 1:
        case 2:
            panel.HideWeaponButton(false);
            // Follows HideWeaponButton so that the setting of this single slot is the last one
            // applied.
            SetSlotActive(*this, panel.weaponButtons, kSwordSlot, true, "weaponButtons");
            equipLater(&PlayerUIManager::EquipWeapon_Sword);
            break;
        case 4:
            panel.HideWeaponButton(true);
            SetSlotActive(*this, panel.weaponButtons, kSwordSlot, false, "weaponButtons");
            break;
        case 19:
            panel.HideWeaponButton(false);
            SetSlotActive(*this, panel.weaponButtons, kBowSlot, true, "weaponButtons");
            equipLater(&PlayerUIManager::EquipWeapon_Bow);
            break;
        default:
            // A level without a case, such as 6, gets no slot change and no weapon draw.
            panel.HideWeaponButton(true);
            break;
    }
}

void VarkelUIControl::SetActionButtons(PlayerUIManager& panel, int level) {
    for (const ActionButtons& row : kActionButtons) {
        // A level without a row, such as 6, matches nothing and leaves all the action buttons
        // untouched.
        if (row.level != level) continue;
        const std::array<std::pair<engine::Ref<engine::Object>*, const char*>, 7> targets{{
            {&panel.combatButton, "combatButton"},
            {&panel.combatButton2, "combatButton2"},
            {&panel.jumpButton, "jumpButton"},
            {&panel.zoomButton, "zoomButton"},
            {&panel.mountButton, "mountButton"},
            {&panel.disMountButton, "disMountButton"},
            {&panel.joystickButton, "joystickButton"},
        }};
        for (size_t i = 0; i < targets.size(); ++i) {
            // On level 0 this skips index 6, the joystick; without it Keep would compare unequal
            // to Show and hide the button.
            if (row.buttons[i] == Keep) continue;
            SetActiveChecked(*this, *targets[i].first, row.buttons[i] == Show, targets[i].second);
        }
        return;
    }
}

}  // namespace game
