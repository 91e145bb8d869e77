/*
 * Exercises the control panel in a live scene: what it lays out for a mode and level, how equips
 * reach the warrior's hands, and how health kits, bow zoom and the control sets react. A test
 * brings the panel up, usually through Start(), then taps slots or calls the panel directly and
 * reads back object visibility, hand items and stored counts. Delays are pinned by looking shortly
 * before and shortly after the deadline, so a changed delay in the panel means changing those
 * pairs of waits. Tap() respects a locked button, while a direct call on the panel goes past the
 * lock.
 */
#include "game/player/player_ui_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/text.h"
#include "game/core/game_start_event.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "kits/controller/character_control.h"
#include "kits/controller/climbable_surface.h"
#include "kits/controller/player_input.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/water_volume.h"
#include "panel_world.h"

namespace game::testing {
namespace {

// An empty hand reads as -1. This value is compared with both hands, while the shield and bow
// numbers are expected only in the off hand.
constexpr int kNothing = -1;
constexpr int kShield = kits::ItemManager::kShieldItem;
constexpr int kBow = kits::ItemManager::kBowItem;

// ---- Starting weapon buttons -----------------------------------------------------------------

struct WeaponStartCase {
    int mode;
    int level;
    std::set<int> shown;  // slots shown afterwards
    int handItem;         // item in the hand 0.5 s after the start (kNothing: none)
    int offHandItem;
    bool bowZoomShown;
    bool bowHintShown;
};

class StartingWeaponsTest : public PanelWorldTest,
                            public ::testing::WithParamInterface<WeaponStartCase> {};

TEST_P(StartingWeaponsTest, ShowsTheLevelsSlotsAndDrawsItsFirstWeaponHalfASecondLater) {
    const WeaponStartCase& c = GetParam();
    // A pattern no row produces, so rows that leave the buttons alone show it unchanged.
    for (int slot = 0; slot < 7; ++slot) Slot(slot).SetActive(slot == 3);
    Start(c.mode, c.level);
    std::set<int> shown;
    for (int slot = 0; slot < 7; ++slot) {
        if (SlotShown(slot)) shown.insert(slot);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Field(&PlayerUIManager::bowZoomButton).ActiveSelf(), c.bowZoomShown);
    EXPECT_EQ(Field(&PlayerUIManager::bowIndicator).ActiveSelf(), c.bowHintShown);

    // The two waits end at 0.45 s and 0.55 s, either side of the half-second delay. A shield
    // follows its weapon by another half second, at about 1.0 s, so rows that draw a one-handed
    // weapon still expect an empty off hand.
    Seconds(0.45);
    EXPECT_EQ(HandItem(), kNothing) << "the first equip waits half a second";
    EXPECT_EQ(OffHandItem(), kNothing);
    Seconds(0.1);
    EXPECT_EQ(HandItem(), c.handItem);
    EXPECT_EQ(OffHandItem(), c.offHandItem);
}

// Hand item numbers run one behind the slots: slot 1 gives item 0 and slot 4 gives item 3. So
// level 12 draws from slot 4 although slots 2 and 3 are shown as well, and level 19 draws from
// slot 1. Shown slots do not imply a draw: level 20 shows seven and leaves both hands empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartingWeaponsTest,
    ::testing::Values(
        // Tutorial: no weapons at all.
        WeaponStartCase{1, 0, {}, kNothing, kNothing, false, false},
        // The club arrives first (its shield follows later).
        WeaponStartCase{1, 1, {0, 2}, 1, kNothing, false, false},
        WeaponStartCase{1, 2, {6}, kNothing, kNothing, false, true},
        WeaponStartCase{1, 12, {0, 2, 3, 4, 5}, 3, kNothing, false, false},
        WeaponStartCase{1, 19, {0, 1, 3, 4, 5}, 0, kNothing, false, false},
        WeaponStartCase{1, 20, {0, 1, 2, 3, 4, 5, 6}, kNothing, kNothing, false, false},
        WeaponStartCase{1, 31, {0, 1, 2, 3, 4, 5, 6}, kNothing, kNothing, false, false},
        // Defend the base: no buttons, the bow drawn into the off hand.
        WeaponStartCase{4, 7, {}, kNothing, kBow, true, false},
        // Story two and the other modes keep what the scene shows.
        WeaponStartCase{2, 1, {3}, kNothing, kNothing, true, false},
        WeaponStartCase{5, 1, {3}, kNothing, kNothing, true, false}));

// ---- Starting action buttons -----------------------------------------------------------------

// Cells: combat, combat2, jump, zoom, mount, dismount, joystick, lock-on (1 shown, 0 hidden).
struct ActionStartCase {
    int mode;
    int level;
    // Needs eight entries, because the test indexes it by field position without checking its
    // size.
    std::vector<int> shown;
};

class StartingActionButtonsTest : public PanelWorldTest,
                                  public ::testing::WithParamInterface<ActionStartCase> {};

TEST_P(StartingActionButtonsTest, ShowsExactlyTheLevelsActionButtons) {
    const ActionStartCase& c = GetParam();
    using Field = engine::Ref<engine::Object> PlayerUIManager::*;
    // The order must match the cells of the rows. Inside this test Field names the pointer type
    // and hides the fixture's method of that name, so the objects are reached through
    // panel->*field.
    const Field fields[] = {&PlayerUIManager::combatButton,   &PlayerUIManager::combatButton2,
                            &PlayerUIManager::jumpButton,     &PlayerUIManager::zoomButton,
                            &PlayerUIManager::mountButton,    &PlayerUIManager::disMountButton,
                            &PlayerUIManager::joystickButton, &PlayerUIManager::lockOnButton};
    // Everything shown but lock-on, so both "left alone" states are seen.
    for (Field field : fields) (panel->*field)->SetActive(field != &PlayerUIManager::lockOnButton);
    Start(c.mode, c.level);
    for (size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ((panel->*fields[i])->ActiveSelf(), c.shown[i] == 1) << "cell " << i;
    }
}

// Lock-on begins hidden and the other buttons begin shown, so a cell that differs from that proves
// the panel acted: in level 10 the 1 for lock-on and the 0 for zoom both come from the start. The
// mode 2 row simply repeats the pattern set beforehand.
INSTANTIATE_TEST_SUITE_P(Rows, StartingActionButtonsTest,
                         ::testing::Values(
                             // The tutorial level also hides lock-on as the panel comes up.
                             ActionStartCase{1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                             ActionStartCase{1, 1, {1, 0, 0, 0, 0, 0, 1, 0}},
                             ActionStartCase{1, 3, {1, 1, 1, 1, 0, 0, 1, 0}},
                             ActionStartCase{1, 10, {1, 1, 1, 0, 0, 0, 1, 1}},
                             ActionStartCase{1, 12, {1, 1, 1, 1, 1, 1, 1, 0}},
                             ActionStartCase{1, 19, {1, 1, 1, 1, 1, 1, 1, 0}},
                             ActionStartCase{1, 20, {1, 1, 1, 1, 1, 1, 1, 0}},
                             ActionStartCase{4, 0, {1, 1, 0, 0, 0, 0, 0, 0}},
                             ActionStartCase{2, 0, {1, 1, 1, 1, 1, 1, 1, 0}}));

// ---- Panel lifecycle -------------------------------------------------------------------------

TEST_F(PanelWorldTest, ShowsTheTutorialOverlayOnlyInTheFirstStoryLevel) {
    // The sequence is spelled out instead of calling Start() so that the panel can be examined
    // after it is shown but before the game starts. Mode and level are stored first because the
    // overlay is decided as the panel comes up.
    PlayerPrefsManager::SetMode(1);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(0);
    controls->SetActive(true);
    EXPECT_TRUE(Field(&PlayerUIManager::tutorialMenu).ActiveSelf());
    EXPECT_FALSE(Field(&PlayerUIManager::touchControls).ActiveSelf()) << "shown by the start";
    GameStartEvent().Raise();
    EXPECT_TRUE(Field(&PlayerUIManager::touchControls).ActiveSelf());

    // Cleared by hand so that the last check cannot pick up the overlay left from the first
    // showing.
    Field(&PlayerUIManager::tutorialMenu).SetActive(false);
    controls->SetActive(false);
    PlayerPrefsManager::SetMode(2);
    controls->SetActive(true);
    EXPECT_FALSE(Field(&PlayerUIManager::tutorialMenu).ActiveSelf());
}

TEST_F(PanelWorldTest, AHiddenPanelNoLongerHearsTheGameStart) {
    Start(1, 20);
    controls->SetActive(false);
    // Level 20 had slot 6 showing. With it hidden again, only a reaction to the event raised next
    // could bring it back.
    panel->HideWeaponButton(false);
    GameStartEvent().Raise();
    EXPECT_FALSE(SlotShown(6)) << "only an enabled panel lays out its buttons";
}

// ---- Equipping -------------------------------------------------------------------------------

TEST_F(PanelWorldTest, AnEquipLocksTheWeaponButtonsForOnePointThreeSeconds) {
    // Level 20 shows all seven slots and draws nothing by itself, so the equips seen here come
    // from the taps alone.
    Start(1, 20);
    Tap(1);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Axe);
    EXPECT_FALSE(AllSlotsInteractable());
    Seconds(1.2);
    // At 1.2 s the lock still has 0.1 s to run, so the axe stays. The next wait ends at 1.35 s,
    // just past the unlock.
    Tap(4);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Axe) << "a locked button takes no tap";
    Seconds(0.15);
    EXPECT_TRUE(AllSlotsInteractable());
    Tap(4);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Sword);
}

// The lock is not counted per equip. Each equip starts its own 1.3 s routine, and a routine that
// ends frees the buttons even if a later equip is still waiting. The axe's routine thus cuts the
// mace's lock short by 0.7 s (1.3 instead of 2.0), and the mace's cuts the lock of slot 5 short by
// 0.65 s (2.0 instead of 2.65).
TEST_F(PanelWorldTest, TheFirstOfTwoOverlappingEquipsUnlocksTheButtonsWhenItsOwnTimeIsUp) {
    Start(1, 20);
    Tap(1);  // t = 0: its unlock comes at 1.3
    Seconds(0.7);
    // Called directly because a tap would be refused while the axe's lock is running.
    panel->EquipWeapon_Mace();  // t = 0.7, as a trigger hands it over: unlock at 2.0
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Mace);
    Seconds(0.5);
    EXPECT_FALSE(AllSlotsInteractable());
    Seconds(0.15);  // t = 1.35
    EXPECT_TRUE(AllSlotsInteractable()) << "the earlier routine does not wait for the later";
    Tap(5);        // t = 1.35: a lock of its own till 2.65
    Seconds(0.6);  // t = 1.95
    EXPECT_FALSE(AllSlotsInteractable());
    Seconds(0.1);  // t = 2.05: the mace's routine ends first
    EXPECT_TRUE(AllSlotsInteractable());
}

TEST_F(PanelWorldTest, TheLockWaitsWhileTheGameIsPaused) {
    Start(1, 20);
    Tap(2);
    // The lock counts scaled game time. The three seconds that follow are more than twice its
    // length, so a timer on real time would have run out.
    world->GetTime().timeScale = 0;
    Seconds(3);
    EXPECT_FALSE(AllSlotsInteractable());
    world->GetTime().timeScale = 1;
    // No game time passed between the tap and the pause, so the whole 1.3 s is still to come.
    Seconds(1.35);
    EXPECT_TRUE(AllSlotsInteractable());
}

struct ShieldCase {
    int slot;
    int handItem;
    int offHandAfter;  // the off hand 0.6 s after the tap
};

class ShieldFollowsTest : public PanelWorldTest,
                          public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldFollowsTest, OneHandedWeaponsBringTheShieldHalfASecondLater) {
    const ShieldCase& c = GetParam();
    Start(1, 20);
    Tap(c.slot);
    Seconds(0.45);
    EXPECT_EQ(HandItem(), c.handItem);
    // The bow goes into the off hand at once, with no half-second wait, so slot 6 is the exception
    // here. For the other slots the off hand is still empty at 0.45 s.
    EXPECT_EQ(OffHandItem(), c.slot == 6 ? kBow : kNothing);
    Seconds(0.15);
    EXPECT_EQ(OffHandItem(), c.offHandAfter);
    // Runs on to 2.6 s after the tap, which would expose a late shield behind the weapon of slot 3
    // or behind the empty hands of slot 0.
    Seconds(2);
    EXPECT_EQ(OffHandItem(), c.offHandAfter) << "nothing more arrives later";
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShieldFollowsTest,
                         ::testing::Values(ShieldCase{1, 0, kShield}, ShieldCase{2, 1, kShield},
                                           ShieldCase{3, 2, kNothing}, ShieldCase{4, 3, kShield},
                                           ShieldCase{5, 4, kShield}, ShieldCase{6, kNothing, kBow},
                                           ShieldCase{0, kNothing, kNothing}));

TEST_F(PanelWorldTest, UnarmedEmptiesBothHandsAndTheBowHidesItsHint) {
    Start(1, 2);
    EXPECT_TRUE(Field(&PlayerUIManager::bowIndicator).ActiveSelf());
    Tap(6);
    EXPECT_FALSE(Field(&PlayerUIManager::bowIndicator).ActiveSelf());
    EXPECT_EQ(OffHandItem(), kBow);
    // Lets the bow's 1.3 s lock run out, so the unarmed equip does not overlap it.
    Seconds(1.4);
    panel->EquipWeapon_UnArmed();
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::None);
    EXPECT_EQ(HandItem(), kNothing);
    EXPECT_EQ(OffHandItem(), kNothing);
}

TEST_F(PanelWorldTest, TheSlotOfTheWeaponInHandIsMarked) {
    // Relies on every slot having a child named Selected, since the result of Find is used without
    // a null check.
    auto marked = [&] {
        std::set<int> slots;
        for (int slot = 0; slot < 7; ++slot) {
            if (Slot(slot).Find("Selected")->ActiveSelf()) slots.insert(slot);
        }
        return slots;
    };
    Start(1, 20);
    EXPECT_EQ(marked(), std::set<int>{});
    Tap(4);
    EXPECT_EQ(marked(), std::set<int>{4});
    // The tap on slot 0 would be ignored if the sword's lock were still running.
    Seconds(1.4);
    Tap(0);
    // Slot 0 stands for bare hands and is marked like a weapon, and the old mark has to go at the
    // same time.
    EXPECT_EQ(marked(), std::set<int>{0});
}

TEST_F(PanelWorldTest, WithoutAWarriorNothingIsEquippedAndTheButtonsStayTappable) {
    // The panel gets its warrior through the spawner's reference, so clearing that is enough even
    // though the warrior object is still in the scene.
    hud->playerSpawnerMenuManager->currentPlayer = nullptr;
    Start(1, 2);
    Tap(6);
    // A failed equip must not lock the buttons, or a tap without a warrior would block the panel
    // for nothing.
    EXPECT_TRUE(AllSlotsInteractable());
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::None);
    EXPECT_FALSE(Field(&PlayerUIManager::bowIndicator).ActiveSelf()) << "the hint goes anyway";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no spawned player"));
}

TEST_F(PanelWorldTest, AnActionPutsTheWeaponAwayAndGivesTheSameOneBack) {
    Start(1, 20);
    Tap(4);
    Seconds(1.4);
    // Empties the hand but has to remember the sword, because the later call takes no argument
    // saying what to give back.
    panel->WeaponBeforeAction();
    EXPECT_EQ(HandItem(), kNothing);
    Seconds(1.4);
    panel->WeaponAfterAction();
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Sword);
    EXPECT_EQ(HandItem(), 3);
}

// ---- Health kits -----------------------------------------------------------------------------

TEST_F(PanelWorldTest, WithoutKitsTheTapOpensTheStoreAndTakesNothing) {
    Start(1, 5);
    // SetHealthCount adds its argument to the stored count instead of replacing it, so passing the
    // negated count leaves zero: with 3 stored, 3 + (-3) = 0.
    PlayerPrefsManager::SetHealthCount(-PlayerPrefsManager::GetHealthCountCount());
    // The count changed after the panel was laid out, so the display has to be refreshed by hand.
    panel->InitHealthKitCount();
    health->SetCurrentHealth(50);
    panel->OnClick_UseHealthKit();
    EXPECT_TRUE(healthKitStore->ActiveSelf());
    EXPECT_EQ(PlayerPrefsManager::GetHealthCountCount(), 0);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 50);
    EXPECT_FALSE(Field(&PlayerUIManager::healthKitButton).ActiveSelf());
    EXPECT_TRUE(Field(&PlayerUIManager::requiredHealthKitImage).ActiveSelf());
    // The fade belongs to a heal that took place. With no kit to spend, the store opens instead
    // and health stays at 50.
    EXPECT_FALSE(fadeImage->ActiveSelf());
}

TEST_F(PanelWorldTest, TheLastKitHealsToFullAndTheDisplayAsksForMore) {
    // Adding 1 minus the present count leaves exactly one kit: with 3 stored, 3 + (1 - 3) = 1.
    // Done before Start(), it needs no separate refresh of the display.
    PlayerPrefsManager::SetHealthCount(1 - PlayerPrefsManager::GetHealthCountCount());
    Start(1, 5);
    EXPECT_TRUE(Field(&PlayerUIManager::healthKitCountImage).ActiveSelf());
    EXPECT_EQ(panel->healthKitCountText->text, "1");
    health->SetCurrentHealth(50);
    panel->OnClick_UseHealthKit();
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), static_cast<float>(health->maxHealth));
    EXPECT_EQ(PlayerPrefsManager::GetHealthCountCount(), 0);
    EXPECT_EQ(panel->healthKitCountText->text, "0");
    EXPECT_TRUE(Field(&PlayerUIManager::requiredHealthKitImage).ActiveSelf());
    EXPECT_FALSE(Field(&PlayerUIManager::healthKitCountImage).ActiveSelf());
    EXPECT_TRUE(fadeImage->ActiveSelf());
    EXPECT_FALSE(healthKitStore->ActiveSelf());
    engine::Object& button = Field(&PlayerUIManager::healthKitButton);
    EXPECT_FALSE(button.ActiveSelf());
    // The button is hidden and its animator left in the Stop state. HealthOn() has to undo both,
    // the visibility and the state.
    EXPECT_EQ(button.GetComponent<engine::Animator>()->GetCurrentStateName(), "Stop");

    panel->HealthOn();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(button.GetComponent<engine::Animator>()->GetCurrentStateName(), "Start");
}

// ---- Bow zoom --------------------------------------------------------------------------------

TEST_F(PanelWorldTest, BowZoomTogglesAimingAndHidingItLetsGo) {
    Start(1, 20);
    auto* shooter = player->GetComponent<kits::ShooterManager>();
    panel->ShowBowZoomButton();
    EXPECT_TRUE(Field(&PlayerUIManager::bowZoomButton).ActiveSelf());
    // Zoom and lock-on do not show together: bringing up the zoom button takes lock-on away.
    EXPECT_FALSE(Field(&PlayerUIManager::lockOnButton).ActiveSelf());
    panel->OnClick_BowZoom();
    EXPECT_TRUE(shooter->alwaysAim);
    panel->OnClick_BowZoom();
    EXPECT_FALSE(shooter->alwaysAim);
    // Leaves aiming switched on, so the hide that follows has something to release.
    panel->OnClick_BowZoom();
    panel->HideBowZoomButton();
    EXPECT_FALSE(shooter->alwaysAim);
    EXPECT_FALSE(Field(&PlayerUIManager::bowZoomButton).ActiveSelf());
    // Hiding must also reset the toggle the button remembers. If only alwaysAim were cleared, the
    // next tap would count as the second one and switch aiming off.
    panel->ShowBowZoomButton();
    panel->OnClick_BowZoom();
    EXPECT_TRUE(shooter->alwaysAim) << "the first tap after a hide aims again";
}

// ---- Control sets ----------------------------------------------------------------------------

class ControlSetTest : public PanelWorldTest {
  public:
    ControlSetTest() {
        // The test steers the warrior itself.
        player->GetComponent<kits::PlayerInput>()->SetEnabled(false);
        Start(1, 20);
    }
    // Which of the four sets show, in the order on foot, riding, swimming, climbing.
    std::vector<bool> Shown() const {
        return {Field(&PlayerUIManager::thirdPersonControl).ActiveSelf(),
                Field(&PlayerUIManager::horseControl).ActiveSelf(),
                Field(&PlayerUIManager::swimControl).ActiveSelf(),
                Field(&PlayerUIManager::climbControl).ActiveSelf()};
    }
    // Holds one direction for a time counted at 60 steps a second, so 1.5 s gives 90 steps. The
    // intent is written again before every step, which keeps the direction held for the whole
    // walk.
    void Walk(glm::vec2 move, double seconds) {
        auto* control = player->GetComponent<kits::CharacterControl>();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            kits::ControlIntent intent;
            intent.move = move;
            control->Write(intent);
            world->Step();
        }
    }
};

TEST_F(ControlSetTest, WaterSwapsInTheSwimmingSetAndLeavingItTheSetOnFoot) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    engine::Object& pool = world->CreateObject("Pool");
    pool.GetTransform().SetPosition({0, 1, 0});
    auto& volume = pool.AddComponent<engine::BoxCollider>();
    // Centred at height 1, the box fills heights 0 to 2 and reaches 3 units from the origin on
    // each side, so the warrior is in the water without having to walk.
    volume.size = {6, 2, 6};
    volume.isTrigger = true;
    volume.layer = engine::Layers::Trigger;
    pool.AddComponent<kits::WaterVolume>();
    Seconds(0.5);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    // Switching the pool off takes the water away from around the warrior, which counts as leaving
    // it.
    pool.SetActive(false);
    Seconds(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ControlSetTest, AClimbableWallSwapsInTheClimbingSet) {
    engine::Object& wall = world->CreateObject("Wall");
    // The wall stands on the ground and is 4 high, with its near face at z = 3 - 1 = 2, so walking
    // forward along z runs into it.
    wall.GetTransform().SetPosition({0, 2, 3});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = {6, 4, 2};
    box.isStatic = true;
    box.layer = 1;
    wall.AddComponent<kits::ClimbableSurface>();
    Walk({0, 1}, 1.5);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    // Another 480 steps with the same input: forward now means up the wall, and then over the edge
    // at the top.
    Walk({0, 1}, 8);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}))
        << "over the top and on foot again";
}

TEST_F(ControlSetTest, AHurtWarriorGetsTheHealthKitButtonBack) {
    // Guarantees at least one kit, so the call below spends a kit and hides the button instead of
    // opening the store.
    PlayerPrefsManager::SetHealthCount(1);
    panel->OnClick_UseHealthKit();
    ASSERT_FALSE(Field(&PlayerUIManager::healthKitButton).ActiveSelf());
    // Damage alone must bring the button back, since HealthOn() is not called here by the test.
    health->TakeDamage(30);
    EXPECT_TRUE(Field(&PlayerUIManager::healthKitButton).ActiveSelf());
}

}  // namespace
}  // namespace game::testing
