// The player's on-screen control panel in a gameplay scene: the weapon buttons (one per
// equipped-weapon value, 0 unarmed .. 6 bow), the health-kit button with its count, the bow-zoom,
// lock-on, jump, combat, mount and joystick buttons, and the four control sets (on foot, riding,
// swimming, climbing). It decides per mode and story level which buttons a level starts with,
// turns weapon taps into equips of the spawned warrior and spends health kits.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"

namespace kits {
class ItemManager;
}

namespace game {

class HudMenuManager;

class PlayerUIManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The weapon the panel last asked for; also the order of the weapon-button slots.
    enum class CurrentlyEquipedWeapon {
        None = 0,
        Axe = 1,
        Club = 2,
        Mace = 3,
        Sword = 4,
        Hammer = 5,
        Bow = 6
    };

    // The live panel of the scene.
    static inline engine::Ref<PlayerUIManager> instance;

    // Through it the panel reaches the spawned player.
    engine::Ref<HudMenuManager> hudMenu;
    // Carries an animator with the states "Start" and "Stop".
    ObjectRef healthKitButton;
    // Shown while the player has no kits (the tap opens the store).
    ObjectRef requiredHealthKitImage;
    ObjectRef healthKitCountImage;
    engine::Ref<engine::Text> healthKitCountText;
    ObjectRef actionButton;
    // Toggles permanent aiming with the bow.
    ObjectRef bowZoomButton;
    bool toggleZoom = false;
    ObjectRef mountButton;
    ObjectRef disMountButton;
    // The whole touch-control layer.
    ObjectRef touchControls;
    ObjectRef horseControl;
    ObjectRef thirdPersonControl;
    ObjectRef combatButton;
    ObjectRef combatButton2;
    ObjectRef zoomButton;
    ObjectRef jumpButton;
    // Pointer hint at the bow button.
    ObjectRef bowIndicator;
    ObjectRef joystickButton;
    ObjectRef lockOnButton;
    // Slot i belongs to CurrentlyEquipedWeapon value i.
    std::vector<ObjectRef> weaponButtons;
    ObjectRef swimControl;
    ObjectRef climbControl;
    // The tutorial overlay of the first story level.
    ObjectRef tutorialMenu;
    CurrentlyEquipedWeapon currentlyEquipedWeapon = CurrentlyEquipedWeapon::None;
    // The spawned player's item manager, found on first use and again for a new warrior.
    engine::Ref<kits::ItemManager> itemManager;
    // Seconds of game time the weapon buttons stay locked after an equip.
    float weaponButtonLockTime = 1.3f;
    // Seconds of game time before a level's automatic first equip.
    float firstEquipDelay = 0.5f;

    static void Reflect(engine::TypeBuilder<PlayerUIManager>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GameStarted();
    void ShowWeaponButtons();
    void CheckForLevelButton();
    // Shows (true) or hides (false) all seven weapon buttons.
    void HideWeaponButton(bool value);

    // Each locks the weapon buttons, empties both hands of the spawned warrior and has it draw
    // that weapon. Without a warrior with an item manager nothing is equipped and the buttons
    // stay tappable; the bow still hides its pointer hint.
    void EquipWeapon_UnArmed();
    void EquipWeapon_Axe();
    void EquipWeapon_Club();
    void EquipWeapon_Mace();
    void EquipWeapon_Sword();
    void EquipWeapon_Hammer();
    void EquipWeapon_Bow();
    // The equip of a slot number (0 unarmed .. 6 bow); others are logged and ignored.
    void EquipWeapon(CurrentlyEquipedWeapon weapon);
    // Puts the weapon away for a context action, and draws it again afterwards: the weapon held
    // before the action comes back even though the put-away cleared currentlyEquipedWeapon.
    void WeaponBeforeAction();
    void WeaponAfterAction();
    void DisableWeaponButtons();

    void InitHealthKitCount();
    void OnClick_UseHealthKit();
    void UsedAHealthKit();
    void HealthOn();

    // Levels without a horse: no mount buttons; lock-on is offered outside the tutorial level.
    void HideMoutButton();
    void ShowBowZoomButton();
    // Also lets go of the bow and clears the toggle, so the next tap aims again.
    void HideBowZoomButton();
    void OnClick_BowZoom();

    void ShowHorseControls();
    void ShowTPSControls();
    void ShowSwimControls();
    void ShowClimbControls();
    void ShowJoyStickButton();
    void ShowActionButton();
    void HideActionButton();

  private:
    engine::Object* CurrentPlayer() const;
    kits::ItemManager* FindItemManager();
    void SetWeaponButtonsInteractable(bool interactable);
    void MarkEquippedSlot();
    engine::Routine UnlockWeaponButtonsAfter(float seconds);
    void ShowOnlyWeaponSlots(std::initializer_list<int> slots);
    void EquipLater(CurrentlyEquipedWeapon weapon);
    void ShowOnlyControlSet(const ObjectRef& shown);
    void SetAlwaysAim(bool on);
    void FollowPlayer(engine::Object* player);
    void StopFollowingPlayer();
    // In the saddle the riding set's dismount button takes over from the mount offer.
    void MountedHorse();
    // A free horse in reach offers the mount button, and takes it back out of reach.
    void OfferMount();
    void WithdrawMount();

    engine::StaticEvent<>::Token gameStartSubscription_ = 0;
    std::optional<CurrentlyEquipedWeapon> heldBeforeAction_;
    ObjectRef followed_;
    std::vector<std::pair<engine::EventList*, engine::EventList::ListenerId>> followedEvents_;
};

}  // namespace game
