#include "game/player/player_ui_manager.h"

#include "engine/core/log.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/scene_switches.h"
#include "kits/controller/item_manager.h"

namespace game {

void PlayerUIManager::Reflect(engine::TypeBuilder<PlayerUIManager>& t) {
    t.Field("mountButton", &PlayerUIManager::mountButton);
    t.Field("disMountButton", &PlayerUIManager::disMountButton);
    t.Field("combatButton", &PlayerUIManager::combatButton);
    t.Field("combatButton2", &PlayerUIManager::combatButton2);
    t.Field("zoomButton", &PlayerUIManager::zoomButton);
    t.Field("jumpButton", &PlayerUIManager::jumpButton);
    t.Field("bowIndicator", &PlayerUIManager::bowIndicator);
    t.Field("joystickButton", &PlayerUIManager::joystickButton);
    t.Field("lockOnButton", &PlayerUIManager::lockOnButton);
    t.Field("weaponButtons", &PlayerUIManager::weaponButtons);
    t.Method("HideMoutButton", &PlayerUIManager::HideMoutButton);
    t.Method("HideWeaponButton", &PlayerUIManager::HideWeaponButton);
    t.Method("ShowJoyStickButton", &PlayerUIManager::ShowJoyStickButton);
    t.Method("EquipWeapon_Axe", &PlayerUIManager::EquipWeapon_Axe);
    t.Method("EquipWeapon_Club", &PlayerUIManager::EquipWeapon_Club);
    t.Method("EquipWeapon_Mace", &PlayerUIManager::EquipWeapon_Mace);
    t.Method("EquipWeapon_Sword", &PlayerUIManager::EquipWeapon_Sword);
    t.Method("EquipWeapon_Hammer", &PlayerUIManager::EquipWeapon_Hammer);
    t.Method("EquipWeapon_Bow", &PlayerUIManager::EquipWeapon_Bow);
}

void PlayerUIManager::Awake() {
    instance = this;
}

void PlayerUIManager::HideMoutButton() {
    mountButton->SetActive(false);
    disMountButton->SetActive(false);
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() != 0) lockOnButton->SetActive(true);
}

void PlayerUIManager::HideWeaponButton(bool value) {
    SetAllActive(*this, weaponButtons, value, "weaponButtons");
}

void PlayerUIManager::EquipWeapon_Axe() {
    Equip(&kits::ItemManager::EquipAxe);
}

void PlayerUIManager::EquipWeapon_Club() {
    Equip(&kits::ItemManager::EquipClub);
}

void PlayerUIManager::EquipWeapon_Mace() {
    Equip(&kits::ItemManager::EquipMace);
}

void PlayerUIManager::EquipWeapon_Sword() {
    Equip(&kits::ItemManager::EquipSword);
}

void PlayerUIManager::EquipWeapon_Hammer() {
    Equip(&kits::ItemManager::EquipHammer);
}

void PlayerUIManager::EquipWeapon_Bow() {
    Equip(&kits::ItemManager::EquipBow);
    SetActiveChecked(*this, bowIndicator, false, "bowIndicator");
}

// Asked each time: a briefing shown again spawns a new warrior, and the hand-over is his.
kits::ItemManager* PlayerUIManager::FindItemManager() {
    PlayerSpawnerMenuManager* spawner = PlayerSpawnerMenuManager::instance.Get();
    engine::Object* player = spawner ? spawner->currentPlayer.Get() : nullptr;
    return player ? player->GetComponent<kits::ItemManager>() : nullptr;
}

void PlayerUIManager::Equip(void (kits::ItemManager::*equip)()) {
    kits::ItemManager* items = FindItemManager();
    if (!items) {
        engine::LogWarning("{}: no spawned player with an item manager to equip", Describe());
        return;
    }
    items->UnEquip_Custom();
    (items->*equip)();
}

void PlayerUIManager::ShowJoyStickButton() {
    SetActiveChecked(*this, joystickButton, true, "joystickButton");
}

}  // namespace game
