/*
 * Runs the in-game control panel: which buttons show, which weapon is in hand, the health kits,
 * and the control set for walking, riding, swimming or climbing. OnEnable prepares the waiting
 * state and subscribes to the game start event; GameStarted then sets up the weapon and action
 * buttons for the stored mode and level and hooks the panel to the spawned warrior. From there his
 * events switch the controls, while weapon and kit buttons act on him through his components.
 * EquipWeapon keeps currentlyEquipedWeapon, the slot frames and the timed button lock in step, so
 * weapon changes should go through it.
 */
#include "game/player/player_ui_manager.h"

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/core/audio_manager.h"
#include "game/core/game_start_event.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/scene_switches.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/movement_mode.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/third_person_character.h"
#include "kits/horse/horse_rider.h"

namespace game {

namespace {

using kits::MovementMode;
using Weapon = PlayerUIManager::CurrentlyEquipedWeapon;

constexpr int kStoryOne = 1;
constexpr int kDefendTheBase = 4;
constexpr int kTutorialLevel = 0;
// Weapon values double as indexes into weaponButtons and into the table in EquipWeapon, so the
// bow's value is also its button's place.
constexpr int kBowSlot = static_cast<int>(Weapon::Bow);

// One row of the starting action buttons: 1 shown, 0 hidden, -1 left as it is.
struct ActionButtonRow {
    // The rows below fill these by position, so a new field belongs at the same place in each row.
    int combat, combat2, jump, zoom, mount, dismount, joystick, lockOn;
};

// No row means CheckForLevelButton leaves the buttons alone, which covers the other modes and the
// levels not listed. Defend the base ignores the level. Level 3 of story one, for example, shows
// both combat buttons, jump, zoom and joystick, hides mount and dismount, and leaves lock-on as it
// was.
std::optional<ActionButtonRow> StartingActionButtons(int mode, int level) {
    if (mode == kDefendTheBase) return ActionButtonRow{1, 1, 0, 0, 0, 0, 0, -1};
    if (mode != kStoryOne) return std::nullopt;
    switch (level) {
        case 0:
            // Lock-on is left alone here because OnEnable hides it for the tutorial level.
            return ActionButtonRow{0, 0, 0, 0, 0, 0, 0, -1};
        case 1:
            return ActionButtonRow{1, 0, 0, 0, 0, 0, 1, -1};
        case 2:
        case 4:
            return ActionButtonRow{1, 1, 0, 0, 0, 0, 0, 0};
        case 3:
            return ActionButtonRow{1, 1, 1, 1, 0, 0, 1, -1};
        case 5:
            return ActionButtonRow{1, 1, 1, 0, 0, 0, 1, -1};
        case 10:
            return ActionButtonRow{1, 1, 1, 0, 0, 0, 1, 1};
        case 16:
            return ActionButtonRow{1, 1, 0, 0, 0, 0, 1, -1};
        default:
            return std::nullopt;
    }
}

}  // namespace

// The registered names keep the members' own spelling, HideMoutButton included. Handlers that
// FollowPlayer connects in code, such as MountedHorse and OfferMount, are not registered, nor is
// the state kept for the followed warrior.
void PlayerUIManager::Reflect(engine::TypeBuilder<PlayerUIManager>& t) {
    t.Field("hudMenu", &PlayerUIManager::hudMenu);
    t.Field("healthKitButton", &PlayerUIManager::healthKitButton);
    t.Field("requiredHealthKitImage", &PlayerUIManager::requiredHealthKitImage);
    t.Field("healthKitCountImage", &PlayerUIManager::healthKitCountImage);
    t.Field("healthKitCountText", &PlayerUIManager::healthKitCountText);
    t.Field("actionButton", &PlayerUIManager::actionButton);
    t.Field("bowZoomButton", &PlayerUIManager::bowZoomButton);
    t.Field("toggleZoom", &PlayerUIManager::toggleZoom);
    t.Field("mountButton", &PlayerUIManager::mountButton);
    t.Field("disMountButton", &PlayerUIManager::disMountButton);
    t.Field("touchControls", &PlayerUIManager::touchControls);
    t.Field("horseControl", &PlayerUIManager::horseControl);
    t.Field("thirdPersonControl", &PlayerUIManager::thirdPersonControl);
    t.Field("combatButton", &PlayerUIManager::combatButton);
    t.Field("combatButton2", &PlayerUIManager::combatButton2);
    t.Field("zoomButton", &PlayerUIManager::zoomButton);
    t.Field("jumpButton", &PlayerUIManager::jumpButton);
    t.Field("bowIndicator", &PlayerUIManager::bowIndicator);
    t.Field("joystickButton", &PlayerUIManager::joystickButton);
    t.Field("lockOnButton", &PlayerUIManager::lockOnButton);
    t.Field("weaponButtons", &PlayerUIManager::weaponButtons);
    t.Field("swimControl", &PlayerUIManager::swimControl);
    t.Field("climbControl", &PlayerUIManager::climbControl);
    t.Field("tutorialMenu", &PlayerUIManager::tutorialMenu);
    t.Field("currentlyEquipedWeapon", &PlayerUIManager::currentlyEquipedWeapon);
    t.Field("itemManager", &PlayerUIManager::itemManager);
    t.Field("weaponButtonLockTime", &PlayerUIManager::weaponButtonLockTime);
    t.Field("firstEquipDelay", &PlayerUIManager::firstEquipDelay);
    t.Method("GameStarted", &PlayerUIManager::GameStarted);
    t.Method("ShowWeaponButtons", &PlayerUIManager::ShowWeaponButtons);
    t.Method("CheckForLevelButton", &PlayerUIManager::CheckForLevelButton);
    t.Method("HideWeaponButton", &PlayerUIManager::HideWeaponButton);
    t.Method("EquipWeapon_UnArmed", &PlayerUIManager::EquipWeapon_UnArmed);
    t.Method("EquipWeapon_Axe", &PlayerUIManager::EquipWeapon_Axe);
    t.Method("EquipWeapon_Club", &PlayerUIManager::EquipWeapon_Club);
    t.Method("EquipWeapon_Mace", &PlayerUIManager::EquipWeapon_Mace);
    t.Method("EquipWeapon_Sword", &PlayerUIManager::EquipWeapon_Sword);
    t.Method("EquipWeapon_Hammer", &PlayerUIManager::EquipWeapon_Hammer);
    t.Method("EquipWeapon_Bow", &PlayerUIManager::EquipWeapon_Bow);
    t.Method("WeaponBeforeAction", &PlayerUIManager::WeaponBeforeAction);
    t.Method("WeaponAfterAction", &PlayerUIManager::WeaponAfterAction);
    t.Method("DisableWeaponButtons", &PlayerUIManager::DisableWeaponButtons);
    t.Method("InitHealthKitCount", &PlayerUIManager::InitHealthKitCount);
    t.Method("OnClick_UseHealthKit", &PlayerUIManager::OnClick_UseHealthKit);
    t.Method("UsedAHealthKit", &PlayerUIManager::UsedAHealthKit);
    t.Method("HealthOn", &PlayerUIManager::HealthOn);
    t.Method("HideMoutButton", &PlayerUIManager::HideMoutButton);
    t.Method("ShowBowZoomButton", &PlayerUIManager::ShowBowZoomButton);
    t.Method("HideBowZoomButton", &PlayerUIManager::HideBowZoomButton);
    t.Method("OnClick_BowZoom", &PlayerUIManager::OnClick_BowZoom);
    t.Method("ShowHorseControls", &PlayerUIManager::ShowHorseControls);
    t.Method("ShowTPSControls", &PlayerUIManager::ShowTPSControls);
    t.Method("ShowSwimControls", &PlayerUIManager::ShowSwimControls);
    t.Method("ShowClimbControls", &PlayerUIManager::ShowClimbControls);
    t.Method("ShowJoyStickButton", &PlayerUIManager::ShowJoyStickButton);
    t.Method("ShowActionButton", &PlayerUIManager::ShowActionButton);
    t.Method("HideActionButton", &PlayerUIManager::HideActionButton);
}

void PlayerUIManager::Awake() {
    // The last panel to wake is the one reached through instance.
    instance = this;
}

void PlayerUIManager::OnEnable() {
    // Routines end with a disable, so a lock that was running when the panel was hidden would
    // otherwise never lift.
    SetWeaponButtonsInteractable(true);
    // The touch controls stay hidden until GameStarted shows them.
    SetActiveChecked(*this, touchControls, false, "touchControls");
    gameStartSubscription_ = GameStartEvent().Add([this] { GameStarted(); });
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() == kTutorialLevel &&
        PlayerPrefsManager::GetMode() == kStoryOne) {
        SetActiveChecked(*this, tutorialMenu, true, "tutorialMenu");
        SetActiveChecked(*this, lockOnButton, false, "lockOnButton");
    }
    // The stored count may have changed while the panel was hidden, so it is read again at each
    // showing.
    InitHealthKitCount();
}

// Pairs with OnEnable, so that hiding and showing the panel does not leave two handlers running
// GameStarted. The warrior's events stay connected while the panel is hidden; OnDestroy drops
// those.
void PlayerUIManager::OnDisable() {
    GameStartEvent().Remove(gameStartSubscription_);
    gameStartSubscription_ = 0;
}

void PlayerUIManager::OnDestroy() {
    // The listeners capture this and sit in the warrior's own lists, which can outlive the panel.
    StopFollowingPlayer();
}

// Following the warrior comes last: the two calls before it write fixed starting values for the
// level, and what he is already doing then picks the control set.
void PlayerUIManager::GameStarted() {
    SetActiveChecked(*this, touchControls, true, "touchControls");
    ShowWeaponButtons();
    CheckForLevelButton();
    FollowPlayer(CurrentPlayer());
}

// The warrior is made from a template after the HUD is loaded, so his event lists cannot name
// the panel; it listens to them itself, for the warrior of each start (a briefing shown again
// spawns a new one).
void PlayerUIManager::FollowPlayer(engine::Object* player) {
    // The same warrior keeps his listeners, since adding them again would run the handlers twice
    // per event. A null player goes on to drop the old ones.
    if (player == followed_.Get() && player) return;
    StopFollowingPlayer();
    if (!player) return;
    followed_ = player;
    auto listen = [this](engine::EventList& list, void (PlayerUIManager::*op)()) {
        // List and id are stored together because StopFollowingPlayer needs both to remove a
        // listener.
        followedEvents_.push_back({&list, list.AddListener([this, op] { (this->*op)(); })});
    };
    // A warrior without a ThirdPersonCharacter counts as on foot.
    MovementMode mode = MovementMode::OnFoot;
    if (auto* body = player->GetComponent<kits::ThirdPersonCharacter>()) {
        listen(body->onStartSwim, &PlayerUIManager::ShowSwimControls);
        listen(body->onEndSwim, &PlayerUIManager::ShowTPSControls);
        listen(body->onStartClimb, &PlayerUIManager::ShowClimbControls);
        listen(body->onEndClimb, &PlayerUIManager::ShowTPSControls);
        mode = body->GetMode();
    }
    if (auto* health = player->GetComponent<kits::Health>()) {
        listen(health->onDamaged, &PlayerUIManager::HealthOn);
    }
    // Riding is asked for apart from the movement mode and wins over it below.
    bool riding = false;
    if (auto* rider = player->GetComponent<kits::HorseRider>()) {
        listen(rider->onMount, &PlayerUIManager::MountedHorse);
        listen(rider->onDismount, &PlayerUIManager::ShowTPSControls);
        listen(rider->onHorseInRange, &PlayerUIManager::OfferMount);
        listen(rider->onHorseOutOfRange, &PlayerUIManager::WithdrawMount);
        riding = rider->IsMounted();
    }
    // He may already ride or swim: he was spawned while the panel was still hidden.
    if (riding) {
        MountedHorse();
    } else if (mode == MovementMode::Swim) {
        ShowSwimControls();
    } else if (mode == MovementMode::Climb) {
        ShowClimbControls();
    } else {
        ShowTPSControls();
    }
}

void PlayerUIManager::StopFollowingPlayer() {
    // A destroyed warrior took his event lists with him.
    if (followed_.Get()) {
        for (const auto& [list, id] : followedEvents_) list->RemoveListener(id);
    }
    // Cleared in either case: the stored pointers lead into the warrior's components and mean
    // nothing without him.
    followedEvents_.clear();
    followed_ = nullptr;
}

// Once he is in the saddle the offer to mount no longer applies, so its button goes as the
// controls change.
void PlayerUIManager::MountedHorse() {
    ShowHorseControls();
    WithdrawMount();
}

// Runs when the rider reports a horse in range; WithdrawMount answers the report that it is out of
// range again.
void PlayerUIManager::OfferMount() {
    SetActiveChecked(*this, mountButton, true, "mountButton");
}

void PlayerUIManager::WithdrawMount() {
    SetActiveChecked(*this, mountButton, false, "mountButton");
}

// Hides the whole list first, so slots from an earlier start do not linger. The order of the
// numbers has no effect: {2, 0} and {0, 2} show the same two buttons.
void PlayerUIManager::ShowOnlyWeaponSlots(std::initializer_list<int> slots) {
    HideWeaponButton(false);
    for (int slot : slots) SetSlotActive(*this, weaponButtons, slot, true, "weaponButtons");
}

// The weapon is captured by value, because the call runs after this method has returned. It then
// takes the normal path through EquipWeapon, button lock included.
void PlayerUIManager::EquipLater(CurrentlyEquipedWeapon weapon) {
    Invoke([this, weapon] { EquipWeapon(weapon); }, firstEquipDelay, "EquipLater");
}

// Slot numbers are Weapon values: 0 unarmed, 1 axe, 2 club, 3 mace, 4 sword, 5 hammer, 6 bow. On
// level 5, for example, the slots {2, 4, 0} offer club, sword and bare hands, and the sword is
// drawn after the delay. Modes other than story one and defend the base return with the buttons
// unchanged.
void PlayerUIManager::ShowWeaponButtons() {
    const int mode = PlayerPrefsManager::GetMode();
    if (mode == kDefendTheBase) {
        // The bow is handed over without a button, so there is nothing here to change it with.
        HideWeaponButton(false);
        EquipLater(Weapon::Bow);
        return;
    }
    if (mode != kStoryOne) return;
    SetActiveChecked(*this, bowZoomButton, false, "bowZoomButton");
    const int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    switch (level) {
        case 0:
            // The tutorial starts with no weapon button and no weapon drawn.
            HideWeaponButton(false);
            break;
        case 1:
            ShowOnlyWeaponSlots({2, 0});
            EquipLater(Weapon::Club);
            break;
        case 2:
        case 4:
        case 13:
        case 15:
            ShowOnlyWeaponSlots({kBowSlot});
            // The bow's slot is 6, so the list needs seven entries before it may be indexed here.
            // On these levels the bow is not drawn for the player; the hint on its button is
            // switched on instead.
            if (kBowSlot < static_cast<int>(weaponButtons.size()) && weaponButtons[kBowSlot]) {
                if (engine::Object* hint = weaponButtons[kBowSlot]->Find("BowIndicator")) {
                    hint->SetActive(true);
                } else {
                    engine::LogError("{}: the bow button has no \"BowIndicator\" child",
                                     Describe());
                }
            }
            break;
        case 3:
            ShowOnlyWeaponSlots({4, 0});
            EquipLater(Weapon::Sword);
            break;
        case 5:
        case 6:
        case 7:
            ShowOnlyWeaponSlots({2, 4, 0});
            EquipLater(Weapon::Sword);
            break;
        case 8:
        case 9:
            ShowOnlyWeaponSlots({3, 0, 4});
            EquipLater(Weapon::Mace);
            break;
        case 10:
        case 14:
            // Levels 10 and 14 offer weapons but draw none, leaving the first choice to the
            // player.
            ShowOnlyWeaponSlots({3, 0, 4});
            break;
        case 11:
        case 16:
        case 17:
        case 18:
            ShowOnlyWeaponSlots({3, 0, 4, 5});
            EquipLater(Weapon::Club);
            break;
        case 12:
            ShowOnlyWeaponSlots({3, 4, 5, 2, 0});
            EquipLater(Weapon::Sword);
            break;
        case 19:
            ShowOnlyWeaponSlots({0, 3, 4, 5, 1});
            SetActiveChecked(*this, bowZoomButton, false, "bowZoomButton");
            EquipLater(Weapon::Axe);
            break;
        default:
            // From level 20 on the full list is shown and none is drawn; a negative level changes
            // nothing further.
            if (level >= 20) HideWeaponButton(true);
            break;
    }
}

void PlayerUIManager::CheckForLevelButton() {
    const std::optional<ActionButtonRow> row = StartingActionButtons(
        PlayerPrefsManager::GetMode(), PlayerPrefsManager::GetCurrentLevelOfStoryOne());
    if (!row) return;
    // Holds pointers to the member references, paired with the row's values. kNames below must
    // keep the same order, since entry i takes its name from there.
    const std::array<std::pair<const ObjectRef*, int>, 8> cells = {{
        {&combatButton, row->combat},
        {&combatButton2, row->combat2},
        {&jumpButton, row->jump},
        {&zoomButton, row->zoom},
        {&mountButton, row->mount},
        {&disMountButton, row->dismount},
        {&joystickButton, row->joystick},
        {&lockOnButton, row->lockOn},
    }};
    static constexpr const char* kNames[] = {"combatButton",   "combatButton2", "jumpButton",
                                             "zoomButton",     "mountButton",   "disMountButton",
                                             "joystickButton", "lockOnButton"};
    for (size_t i = 0; i < cells.size(); ++i) {
        // A cell of -1 is passed over, 0 hides and 1 shows.
        if (cells[i].second >= 0)
            SetActiveChecked(*this, *cells[i].first, cells[i].second == 1, kNames[i]);
    }
}

// The argument is the state to set, not whether to hide: false hides the whole list and true shows
// it.
void PlayerUIManager::HideWeaponButton(bool value) {
    SetAllActive(*this, weaponButtons, value, "weaponButtons");
}

// This and the six methods below give the choices of EquipWeapon names without arguments, as
// registered in Reflect. Unarmed puts the held weapon away and draws nothing.
void PlayerUIManager::EquipWeapon_UnArmed() {
    EquipWeapon(Weapon::None);
}

void PlayerUIManager::EquipWeapon_Axe() {
    EquipWeapon(Weapon::Axe);
}

void PlayerUIManager::EquipWeapon_Club() {
    EquipWeapon(Weapon::Club);
}

void PlayerUIManager::EquipWeapon_Mace() {
    EquipWeapon(Weapon::Mace);
}

void PlayerUIManager::EquipWeapon_Sword() {
    EquipWeapon(Weapon::Sword);
}

void PlayerUIManager::EquipWeapon_Hammer() {
    EquipWeapon(Weapon::Hammer);
}

void PlayerUIManager::EquipWeapon_Bow() {
    EquipWeapon(Weapon::Bow);
}

// Puts away what is held, draws the given weapon and locks the weapon buttons for a while. Without
// an item manager it logs a warning and leaves the recorded weapon, the frames and the lock as
// they were, so the panel does not show a weapon the warrior never received.
void PlayerUIManager::EquipWeapon(CurrentlyEquipedWeapon weapon) {
    using Equip = void (kits::ItemManager::*)();
    // Indexed by Weapon value, so the order must follow the enum. None has no call because putting
    // the old weapon away is enough.
    static constexpr Equip kEquips[] = {
        nullptr,
        &kits::ItemManager::EquipAxe,
        &kits::ItemManager::EquipClub,
        &kits::ItemManager::EquipMace,
        &kits::ItemManager::EquipSword,
        &kits::ItemManager::EquipHammer,
        &kits::ItemManager::EquipBow,
    };
    const int slot = static_cast<int>(weapon);
    // An enum variable can hold a number without an entry here; 7 would read past the end of the
    // table.
    if (slot < 0 || slot >= static_cast<int>(std::size(kEquips))) {
        engine::LogError("{}: no weapon slot {}", Describe(), slot);
        return;
    }
    if (kits::ItemManager* items = FindItemManager()) {
        DisableWeaponButtons();
        // Recorded before the frames are set, because MarkEquippedSlot reads it.
        currentlyEquipedWeapon = weapon;
        MarkEquippedSlot();
        items->UnEquip_Custom();
        if (kEquips[slot]) (items->*kEquips[slot])();
    } else {
        engine::LogWarning("{}: no spawned player with an item manager to equip", Describe());
    }
    if (weapon == Weapon::Bow) SetActiveChecked(*this, bowIndicator, false, "bowIndicator");
}

// A slot's button may carry a "Selected" frame: it shows on the slot of the weapon in hand.
void PlayerUIManager::MarkEquippedSlot() {
    for (size_t slot = 0; slot < weaponButtons.size(); ++slot) {
        engine::Object* button = weaponButtons[slot].Get();
        if (engine::Object* frame = button ? button->Find("Selected") : nullptr) {
            // At most one slot matches, so the former frame goes out in the same pass. With None
            // the frame shows on slot 0.
            frame->SetActive(static_cast<int>(slot) == static_cast<int>(currentlyEquipedWeapon));
        }
    }
}

// Saves the weapon before EquipWeapon_UnArmed overwrites the field with None. WeaponAfterAction is
// the other half and gives it back.
void PlayerUIManager::WeaponBeforeAction() {
    heldBeforeAction_ = currentlyEquipedWeapon;
    EquipWeapon_UnArmed();
}

// A weapon chosen during the action wins over the remembered one. If the sword was held before and
// he is still unarmed, the sword comes back; if the club was taken meanwhile, the club stays.
void PlayerUIManager::WeaponAfterAction() {
    Weapon weapon = currentlyEquipedWeapon;
    if (weapon == Weapon::None && heldBeforeAction_) weapon = *heldBeforeAction_;
    // Used up now, so a later call without an action before it does not bring back an old weapon.
    heldBeforeAction_.reset();
    // Values outside axe to bow become unarmed, so EquipWeapon gets a slot it knows.
    if (weapon < Weapon::Axe || weapon > Weapon::Bow) weapon = Weapon::None;
    EquipWeapon(weapon);
}

// Keeps taps from asking for another weapon right after a change. The coroutine lifts the lock
// after weaponButtonLockTime seconds.
void PlayerUIManager::DisableWeaponButtons() {
    SetWeaponButtonsInteractable(false);
    StartCoroutine(UnlockWeaponButtonsAfter(weaponButtonLockTime));
}

engine::Routine PlayerUIManager::UnlockWeaponButtonsAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    SetWeaponButtonsInteractable(true);
}

// Empty slots and buttons without a Selectable are passed over.
void PlayerUIManager::SetWeaponButtonsInteractable(bool interactable) {
    for (const ObjectRef& button : weaponButtons) {
        if (engine::Object* object = button.Get()) {
            if (auto* selectable = object->GetComponent<engine::Selectable>()) {
                selectable->interactable = interactable;
            }
        }
    }
}

void PlayerUIManager::InitHealthKitCount() {
    const int count = PlayerPrefsManager::GetHealthCountCount();
    if (engine::Text* text = healthKitCountText.Get()) {
        text->text = std::to_string(count);
    } else {
        engine::LogError("{}: healthKitCountText is empty", Describe());
    }
    // The two images exclude each other: at 0 kits the required image shows, at 3 the count image
    // does.
    SetActiveChecked(*this, requiredHealthKitImage, count <= 0, "requiredHealthKitImage");
    SetActiveChecked(*this, healthKitCountImage, count > 0, "healthKitCountImage");
}

// With no kits left the tap leads to the store and spends nothing; otherwise the kit is used on
// the spawned warrior. Either way the button goes away afterwards, and HealthOn shows it again at
// the next damage.
void PlayerUIManager::OnClick_UseHealthKit() {
    if (PlayerPrefsManager::GetHealthCountCount() <= 0) {
        if (HudMenuManager* hud = hudMenu.Get()) {
            hud->OpenHealthKitMenu();
        } else {
            engine::LogError("{}: hudMenu is empty; no store to open", Describe());
        }
    } else {
        engine::Object* player = CurrentPlayer();
        if (auto* body = player ? player->GetComponent<kits::ThirdPersonCharacter>() : nullptr) {
            body->HealMaxHealth();
        } else {
            engine::LogWarning("{}: no spawned player to heal", Describe());
        }
        // Sound is optional: a scene without an AudioManager skips it.
        if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_Medkit();
        UsedAHealthKit();
    }
    if (engine::Object* button = healthKitButton.Get()) {
        if (auto* animator = button->GetComponent<engine::Animator>()) animator->Play("Stop");
        button->SetActive(false);
    } else {
        engine::LogError("{}: healthKitButton is empty", Describe());
    }
}

// The store is written before InitHealthKitCount, which reads the count back from it to redraw the
// text and images.
void PlayerUIManager::UsedAHealthKit() {
    PlayerPrefsManager::SetHealthCount(-1);
    if (HudMenuManager* hud = hudMenu.Get()) {
        hud->OpenFadeImage();
    } else {
        engine::LogError("{}: hudMenu is empty; no fade to show", Describe());
    }
    InitHealthKitCount();
}

// Runs on the warrior's onDamaged event with no test of how much health is left, so a single hit
// is enough to offer the kit.
void PlayerUIManager::HealthOn() {
    if (engine::Object* button = healthKitButton.Get()) {
        if (auto* animator = button->GetComponent<engine::Animator>()) animator->Play("Start");
        button->SetActive(true);
    } else {
        engine::LogError("{}: healthKitButton is empty", Describe());
    }
}

// Takes both horse buttons away and brings lock-on back, except on the tutorial level, where it is
// not offered.
void PlayerUIManager::HideMoutButton() {
    SetActiveChecked(*this, mountButton, false, "mountButton");
    SetActiveChecked(*this, disMountButton, false, "disMountButton");
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() != kTutorialLevel) {
        SetActiveChecked(*this, lockOnButton, true, "lockOnButton");
    }
}

// The zoom button replaces lock-on, so the two are not both on screen after this call.
void PlayerUIManager::ShowBowZoomButton() {
    SetActiveChecked(*this, bowZoomButton, true, "bowZoomButton");
    SetActiveChecked(*this, lockOnButton, false, "lockOnButton");
}

void PlayerUIManager::HideBowZoomButton() {
    SetActiveChecked(*this, bowZoomButton, false, "bowZoomButton");
    // Cleared along with the button, so that the first tap after it is shown again turns aiming on
    // rather than off.
    toggleZoom = false;
    SetAlwaysAim(false);
}

// toggleZoom is the panel's own record of the state; SetAlwaysAim carries it over to the warrior.
void PlayerUIManager::OnClick_BowZoom() {
    toggleZoom = !toggleZoom;
    SetAlwaysAim(toggleZoom);
}

// Looks the warrior up at each call, so the setting reaches the one now in play. If he has no
// ShooterManager, a warning is logged and nothing is set.
void PlayerUIManager::SetAlwaysAim(bool on) {
    engine::Object* player = CurrentPlayer();
    if (auto* shooter = player ? player->GetComponent<kits::ShooterManager>() : nullptr) {
        shooter->alwaysAim = on;
    } else {
        engine::LogWarning("{}: no spawned player with a bow arm to aim", Describe());
    }
}

// Recognises the set to show by its address, so the argument must be one of the four members
// itself: a copy would match none of them and hide all four.
void PlayerUIManager::ShowOnlyControlSet(const ObjectRef& shown) {
    const std::pair<const ObjectRef*, const char*> sets[] = {
        {&horseControl, "horseControl"},
        {&thirdPersonControl, "thirdPersonControl"},
        {&swimControl, "swimControl"},
        {&climbControl, "climbControl"},
    };
    for (const auto& [set, name] : sets) SetActiveChecked(*this, *set, set == &shown, name);
}

void PlayerUIManager::ShowHorseControls() {
    ShowOnlyControlSet(horseControl);
}

// Also the way back to the foot controls: the events that end swimming, climbing and riding lead
// here.
void PlayerUIManager::ShowTPSControls() {
    ShowOnlyControlSet(thirdPersonControl);
}

void PlayerUIManager::ShowSwimControls() {
    ShowOnlyControlSet(swimControl);
}

void PlayerUIManager::ShowClimbControls() {
    ShowOnlyControlSet(climbControl);
}

void PlayerUIManager::ShowJoyStickButton() {
    SetActiveChecked(*this, joystickButton, true, "joystickButton");
}

void PlayerUIManager::ShowActionButton() {
    SetActiveChecked(*this, actionButton, true, "actionButton");
}

void PlayerUIManager::HideActionButton() {
    SetActiveChecked(*this, actionButton, false, "actionButton");
}

// The HUD's spawner when the panel is wired to a HUD, else the scene's spawner.
engine::Object* PlayerUIManager::CurrentPlayer() const {
    PlayerSpawnerMenuManager* spawner = nullptr;
    if (HudMenuManager* hud = hudMenu.Get()) spawner = hud->playerSpawnerMenuManager.Get();
    if (!spawner) spawner = PlayerSpawnerMenuManager::instance.Get();
    // Null until a warrior has been spawned, so callers test the result.
    return spawner ? spawner->currentPlayer.Get() : nullptr;
}

// Cached, but asked again when the briefing has spawned a new warrior: the hand-over is his.
kits::ItemManager* PlayerUIManager::FindItemManager() {
    engine::Object* player = CurrentPlayer();
    kits::ItemManager* cached = itemManager.Get();
    // The cached manager is kept while it sits on the current warrior, and also while there is no
    // warrior to compare it with.
    if (cached && (!player || &cached->GetGameObject() == player)) return cached;
    itemManager = player ? player->GetComponent<kits::ItemManager>() : nullptr;
    return itemManager.Get();
}

}  // namespace game
