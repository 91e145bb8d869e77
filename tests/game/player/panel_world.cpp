/*
 * Builds the world for tests of the player's control panel: a floor, the player prefab, a HUD, and
 * a PlayerUIManager with its buttons and images wired up. Construction leaves the panel off. A
 * test calls Start to store the mode and level, switch the panel on and raise the start event,
 * then uses Seconds and Tap to play on. Constants outlives a single test, so it is cleared both
 * before and after.
 */
#include "panel_world.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/game_start_event.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/gameplay/register_gameplay_types.h"
#include "game/player/register_player_types.h"
#include "kits/controller/register_controller_types.h"
#include "kits/tween/register_tween_types.h"

namespace game::testing {

PanelWorldTest::PanelWorldTest() {
    // The types are registered before the prefab is instantiated, since its components come from
    // them.
    kits::RegisterTweenTypes();
    kits::RegisterControllerTypes();
    RegisterGameplayTypes();
    RegisterPlayerTypes();
    Constants::ClearAll();

    engine::Object& ground = world->CreateObject("Ground");
    auto& floor = ground.AddComponent<engine::BoxCollider>();
    // Half the floor's thickness below zero, which puts its top at y = 0.
    floor.center = {0, -0.5f, 0};
    floor.size = {50, 1, 50};
    floor.isStatic = true;
    floor.layer = 1;

    // Placed 0.05 above the floor so that it does not start inside it. The quaternion takes w
    // first, so this one means no turn.
    player = &world->Instantiate(engine::AssetRef<engine::Prefab>(
                                     "prefabs/characters/player.prefab.json", &world->GetAssets()),
                                 glm::vec3(0, 0.05f, 0), glm::quat(1, 0, 0, 0));
    items = player->GetComponent<kits::ItemManager>();
    health = player->GetComponent<kits::Health>();

    // The player was made before this hold and is not covered by it. The HUD and the panel are, so
    // their many references are filled before their lifecycle begins when the constructor ends.
    auto hold = world->SuspendLifecycle();
    engine::Object& canvas = world->CreateObject("Hud");
    hud = &canvas.AddComponent<HudMenuManager>();
    auto& spawner = canvas.AddComponent<PlayerSpawnerMenuManager>();
    spawner.currentPlayer = player;
    hud->playerSpawnerMenuManager = &spawner;
    healthKitStore = &world->CreateObject("HealthKitStore", &canvas);
    healthKitStore->SetActive(false);
    hud->healthKitStoreMenu = healthKitStore;
    fadeImage = &world->CreateObject("Fade", &canvas);
    fadeImage->SetActive(false);
    hud->fadeImage = fadeImage;

    controls = &world->CreateObject("PlayerControls", &canvas);
    // Stays off until Start, so the panel first becomes active with the test's mode and level
    // already stored.
    controls->SetActive(false);
    panel = &controls->AddComponent<PlayerUIManager>();
    panel->hudMenu = hud;
    // Makes a named object under the given parent, or under the controls when none is given.
    auto child = [&](const char* name, engine::Object* parent = nullptr) {
        return engine::Ref<engine::Object>(&world->CreateObject(name, parent ? parent : controls));
    };
    panel->healthKitButton = child("HealthKit");
    panel->healthKitButton->AddComponent<engine::Animator>();
    panel->requiredHealthKitImage = child("Required", panel->healthKitButton.Get());
    panel->healthKitCountImage = child("Count", panel->healthKitButton.Get());
    // The text sits on the count image's own object, so hiding the image hides the number with it.
    panel->healthKitCountText = &panel->healthKitCountImage->AddComponent<engine::Text>();
    panel->actionButton = child("Action");
    panel->bowZoomButton = child("BowZoom");
    panel->touchControls = child("TouchControls");
    // The four control sets hang under the touch controls, so switching that parent off hides them
    // whatever their own flags say.
    panel->thirdPersonControl = child("OnFoot", panel->touchControls.Get());
    panel->horseControl = child("Riding", panel->touchControls.Get());
    panel->swimControl = child("Swimming", panel->touchControls.Get());
    panel->climbControl = child("Climbing", panel->touchControls.Get());
    panel->mountButton = child("Mount");
    panel->disMountButton = child("Dismount");
    panel->combatButton = child("Attack");
    panel->combatButton2 = child("HeavyAttack");
    panel->zoomButton = child("Zoom");
    panel->jumpButton = child("Jump");
    panel->joystickButton = child("Stick");
    panel->lockOnButton = child("LockOn");
    panel->tutorialMenu = child("Tutorial");
    panel->tutorialMenu->SetActive(false);
    // The position in this list is the slot number, so the order must match the weapon slots: slot
    // 0 is unarmed, slot 4 the sword and slot 6 the bow.
    static constexpr const char* kEquips[] = {
        "EquipWeapon_UnArmed", "EquipWeapon_Axe",    "EquipWeapon_Club", "EquipWeapon_Mace",
        "EquipWeapon_Sword",   "EquipWeapon_Hammer", "EquipWeapon_Bow"};
    for (int slot = 0; slot < 7; ++slot) {
        engine::Ref<engine::Object> button = child(("Weapon" + std::to_string(slot)).c_str());
        auto& click = button->AddComponent<engine::Button>();
        // The click names a method on the controls object, so a tap on slot 4 reaches
        // EquipWeapon_Sword through the button and not by a direct call.
        click.onClick.calls.push_back({controls, kEquips[slot], {}});
        child("Selected", button.Get())->SetActive(false);
        panel->weaponButtons.push_back(button);
    }
    // Needs the loop above to have filled all seven slots, as the indicator hangs under the bow's
    // button.
    panel->bowIndicator = child("BowIndicator", panel->weaponButtons[6].Get());
    panel->bowIndicator->SetActive(false);
}

PanelWorldTest::~PanelWorldTest() {
    Constants::ClearAll();
}

// The order matters: the preferences are stored before the panel wakes and can read them, and the
// panel is on before the event is raised, so that it can hear it.
void PanelWorldTest::Start(int mode, int level) {
    PlayerPrefsManager::SetMode(mode);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(level);
    controls->SetActive(true);
    GameStartEvent().Raise();
}

void PanelWorldTest::Seconds(double seconds) {
    // Rounds to whole frames at 60 a second: 0.25 s is 15 frames, and 0.33 s, or 19.8 frames,
    // becomes 20. A plain cast would cut that to 19.
    world->RunFrames(static_cast<int>(std::lround(seconds * 60)));
}

bool PanelWorldTest::AllSlotsInteractable() const {
    for (int slot = 0; slot < 7; ++slot) {
        // Reads the button's own flag and stops at the first slot that is off. Tap asks
        // IsInteractable() instead.
        if (!SlotButton(slot).interactable) return false;
    }
    return true;
}

void PanelWorldTest::Tap(int slot) const {
    engine::Button& button = SlotButton(slot);
    // A hidden, disabled or non-interactable button ignores the tap, as it would for a real
    // player, so a test can tap a blocked slot and expect no change.
    if (button.IsActiveAndEnabled() && button.IsInteractable()) button.onClick.Invoke();
}

}  // namespace game::testing
