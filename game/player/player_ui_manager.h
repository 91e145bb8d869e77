// The player's on-screen control panel in a gameplay scene: the weapon buttons, one per
// equipped-weapon value (0 unarmed .. 6 bow), and the action buttons that levels, tasks and the
// tutorial switch. This holds the buttons and the mount-button rule the HUD uses; the control
// panel's equipping, health kits and control sets complete it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace kits {
class ItemManager;
}

namespace game {

class PlayerUIManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The live panel of the scene.
    static inline engine::Ref<PlayerUIManager> instance;

    ObjectRef mountButton;
    ObjectRef disMountButton;
    ObjectRef combatButton;
    ObjectRef combatButton2;
    ObjectRef zoomButton;
    ObjectRef jumpButton;
    // Pointer hint at the bow button.
    ObjectRef bowIndicator;
    ObjectRef joystickButton;
    ObjectRef lockOnButton;
    // Slot i belongs to equipped-weapon value i.
    std::vector<ObjectRef> weaponButtons;

    static void Reflect(engine::TypeBuilder<PlayerUIManager>& t);

    void Awake() override;

    // Levels without a horse: no mount buttons; lock-on is offered outside the tutorial level.
    void HideMoutButton();
    // Shows (true) or hides (false) all seven weapon buttons.
    void HideWeaponButton(bool value);
    void ShowJoyStickButton();
    // Each empties both hands of the spawned warrior and has it draw that weapon. Without a
    // spawned warrior (or one without an item manager) nothing is equipped; the bow still
    // hides its pointer hint.
    void EquipWeapon_Axe();
    void EquipWeapon_Club();
    void EquipWeapon_Mace();
    void EquipWeapon_Sword();
    void EquipWeapon_Hammer();
    void EquipWeapon_Bow();

  private:
    kits::ItemManager* FindItemManager();
    void Equip(void (kits::ItemManager::*equip)());
};

}  // namespace game
