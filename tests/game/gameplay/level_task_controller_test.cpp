/*
 * Walks the player into the trigger at x = 0 and checks what one entry sets off: the object lists,
 * the sound, the weapon hand-over with its buttons, the event, the level win and the trigger's own
 * delayed removal. The fixture places one LevelTaskController, and the tests set its public fields
 * before the walk, since the entry acts on them as they stand. Weapons go through the shared
 * PlayerUIManager panel to the spawner's current player, so some of the later tests take those
 * links away or replace them.
 */
#include "game/gameplay/level_task_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/world.h"
#include "game/core/constants.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "trigger_world.h"

namespace game {
namespace {

using testing::TriggerWorldTest;
using Panel = PlayerUIManager;

// The warrior's item list: 0 axe, 1 club, 2 mace, 3 sword, 4 hammer, 5 shield, 6 bow.
constexpr int kAxe = 0;
constexpr int kClub = 1;
constexpr int kMace = 2;
constexpr int kSword = 3;
constexpr int kHammer = 4;

class LevelTaskControllerTest : public TriggerWorldTest {
  protected:
    LevelTaskControllerTest() : task(PlaceTrigger<LevelTaskController>("Task", 0)) {
        // The object to be enabled starts hidden and the one to be disabled starts shown, so both
        // lists leave a visible change.
        nextPart = &MakeObject("NextPart", false);
        donePart = &MakeObject("DonePart");
        task.enableObjects = {nextPart};
        task.disableObjects = {donePart};
        auto& voice = task.GetGameObject().AddComponent<engine::AudioSource>();
        voice.playOnAwake = false;
        voice.clip =
            engine::AssetRef<engine::AudioClip>("audio/door_open_sound.wav", &world->GetAssets());
        task.audioS = &voice;
        // Long enough that the trigger outlives tests that enter it more than once; the tests
        // about its removal set their own time.
        task.disableTime = 30;
    }

    int VoicesStarted() {
        int started = 0;
        for (const auto& voice :
             world->GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->StartedVoices()) {
            if (voice.clipPath.find("door_open_sound") != std::string::npos) ++started;
        }
        return started;
    }
    void EnterAndLeave() {
        WalkPlayerTo(0);
        WalkPlayerTo(-30);
    }

    LevelTaskController& task;
    engine::Object* nextPart = nullptr;
    engine::Object* donePart = nullptr;
};

TEST_F(LevelTaskControllerTest, OnlyThePlayerSetsItOff) {
    engine::Object& horse = MakeBody("Horse", "Horse");
    MoveTo(horse, 0);
    EXPECT_FALSE(nextPart->ActiveSelf());
    EXPECT_TRUE(donePart->ActiveSelf());
    EXPECT_EQ(VoicesStarted(), 0);
    WalkPlayerTo(0);
    EXPECT_TRUE(nextPart->ActiveSelf());
    EXPECT_FALSE(donePart->ActiveSelf());
    EXPECT_EQ(VoicesStarted(), 1);
}

TEST_F(LevelTaskControllerTest, EnteringTwicePlaysTheSoundOnceButRepeatsTheListsAndHandOver) {
    task.equipAxe = true;
    EnterAndLeave();
    EXPECT_EQ(AskedItem(), kAxe);
    EXPECT_TRUE(task.audioPlayed);

    // The effects of the first entry are undone by hand, and the bow replaces the axe, so the
    // checks below can only pass if the second entry did the work again. The sound is the
    // exception: its count stays at 1.
    nextPart->SetActive(false);
    donePart->SetActive(true);
    items->EquipBow();
    Button(&Panel::combatButton).SetActive(false);
    EnterAndLeave();
    EXPECT_TRUE(nextPart->ActiveSelf());
    EXPECT_FALSE(donePart->ActiveSelf());
    EXPECT_EQ(AskedItem(), kAxe);
    EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
    EXPECT_EQ(VoicesStarted(), 1);
}

TEST_F(LevelTaskControllerTest, ZeroDisableTimeGoesTheFrameAfterEntryWithEveryStepRun) {
    task.disableTime = 0;
    task.equipSword = true;
    task.levelTaskComplete = true;
    task.timeDelayForComplete = 0.5f;
    int raised = 0;
    task.useEvent = true;
    task.Task.AddListener([&] { ++raised; });

    // Step frame by frame until the entry is seen, then check the frame after it.
    player->GetTransform().SetPosition({0, 0.05f, 0});
    int frames = 0;
    // Frames run one at a time so the loop stops in the very frame of entry, which the event
    // listener marks. The limit of ten turns a trigger that never fires into a failed assertion
    // instead of an endless loop.
    while (raised == 0 && frames < 10) {
        world->RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(raised, 1);
    EXPECT_TRUE(task.GetGameObject().ActiveSelf()) << "still there in the frame of the entry";
    EXPECT_TRUE(nextPart->ActiveSelf());
    EXPECT_EQ(AskedItem(), kSword);
    EXPECT_TRUE(Constants::isPlayerWin);
    EXPECT_EQ(VoicesStarted(), 1);
    // A disable time of 0 still means the next frame, not at once, so the other steps of the entry
    // are done first.
    world->RunFrames(1);
    EXPECT_FALSE(task.GetGameObject().ActiveSelf());
    // The end screen it asked for still opens, and the gone trigger fires no more.
    Seconds(0.5);
    // The 0.5 s wait outlives the trigger, so it must not depend on the trigger object staying
    // active.
    EXPECT_TRUE(EndScreenShown());
    WalkPlayerTo(-30);
    WalkPlayerTo(0);
    EXPECT_EQ(raised, 1);
}

TEST_F(LevelTaskControllerTest, DisableTimeCountsGameTime) {
    task.disableTime = 2;
    WalkPlayerTo(0);
    world->GetTime().timeScale = 0;
    // Five seconds of frames at time scale 0 add no game time. The count of 2 s then runs out
    // between 1.9 and 2.1 s.
    Seconds(5);
    EXPECT_TRUE(task.GetGameObject().ActiveSelf());
    world->GetTime().timeScale = 1;
    Seconds(1.9);
    EXPECT_TRUE(task.GetGameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(task.GetGameObject().ActiveSelf());
}

TEST_F(LevelTaskControllerTest, WithSeveralWeaponsTheLastInTheOrderWins) {
    struct Case {
        bool LevelTaskController::*first;
        bool LevelTaskController::*second;
        int item;
    };
    // In each row the second weapon comes later in the controller's fixed order and replaces the
    // first: club after sword, mace after axe, hammer after bow.
    const Case cases[] = {
        {&LevelTaskController::equipSword, &LevelTaskController::equipClub, kClub},
        {&LevelTaskController::equipAxe, &LevelTaskController::equipMace, kMace},
        {&LevelTaskController::bowLevel, &LevelTaskController::equipHammer, kHammer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        task.equipSword = task.equipAxe = task.equipMace = task.equipHammer = task.equipClub =
            task.bowLevel = false;
        task.*c.first = true;
        task.*c.second = true;
        EnterAndLeave();
        EXPECT_EQ(AskedItem(), c.item);
        EXPECT_EQ(items->GetCurrentItem(kits::ItemManager::kHandArea), c.item);
        // The first weapon's draw is gone with the unequip before the second.
        EXPECT_NE(items->GetCurrentItem(kits::ItemManager::kOffHandArea),
                  kits::ItemManager::kBowItem);
    }
}

TEST_F(LevelTaskControllerTest, AMeleeHandOverHidesEveryWeaponButtonAndShowsTheAttack) {
    struct Case {
        bool joystickDisplay;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.joystickDisplay);
        panel->HideWeaponButton(true);
        Button(&Panel::combatButton).SetActive(false);
        // The joystick starts in the opposite state of the one expected, so both cases need an
        // actual change: false hides it, true shows it.
        Button(&Panel::joystickButton).SetActive(!c.joystickDisplay);
        task.equipMace = true;
        task.joystickDisplay = c.joystickDisplay;
        EnterAndLeave();
        for (int slot = 0; slot < 7; ++slot) EXPECT_FALSE(WeaponSlot(slot).ActiveSelf()) << slot;
        EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
        EXPECT_EQ(Button(&Panel::joystickButton).ActiveSelf(), c.joystickDisplay);
    }
}

TEST_F(LevelTaskControllerTest, TheBowLevelSetsUpTheBowControls) {
    task.bowLevel = true;
    Button(&Panel::combatButton2).SetActive(true);
    Button(&Panel::zoomButton).SetActive(true);
    Button(&Panel::lockOnButton).SetActive(false);
    Button(&Panel::joystickButton).SetActive(true);
    EnterAndLeave();
    EXPECT_EQ(items->GetCurrentItem(kits::ItemManager::kOffHandArea), kits::ItemManager::kBowItem);
    for (int slot = 0; slot < 6; ++slot) EXPECT_FALSE(WeaponSlot(slot).ActiveSelf()) << slot;
    EXPECT_TRUE(WeaponSlot(6).ActiveSelf());
    EXPECT_TRUE(Button(&Panel::bowIndicator).ActiveSelf());
    EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::combatButton2).ActiveSelf());
    EXPECT_TRUE(Button(&Panel::jumpButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::zoomButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::mountButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::disMountButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::joystickButton).ActiveSelf());
    EXPECT_TRUE(Button(&Panel::lockOnButton).ActiveSelf());
    EXPECT_TRUE(log.Contains("BowLevel"));
}

TEST_F(LevelTaskControllerTest, TheLevelEndTriggerWinsAfterItsDelayInGameTime) {
    task.levelTaskComplete = true;
    WalkPlayerTo(0);
    EXPECT_TRUE(Constants::isLevelMode);
    EXPECT_TRUE(Constants::isPlayerWin);
    EXPECT_FALSE(Constants::isGameOver);
    // timeDelayForComplete keeps its default here, and the two checks bracket the end screen
    // between 2.8 and 3.1 s after the walk. The win flags are set at entry, well before the
    // screen.
    Seconds(2.8);
    EXPECT_FALSE(EndScreenShown());
    Seconds(0.3);
    EXPECT_TRUE(EndScreenShown());
}

TEST_F(LevelTaskControllerTest, AMissingPanelStillLetsTheListsAndTheWinHappen) {
    panel->GetGameObject().SetActive(false);
    // Clearing the static pointer is what makes the panel missing for the trigger. The sword
    // request is then reported as an error, while the lists and the win do not need the panel.
    PlayerUIManager::instance = nullptr;
    task.equipSword = true;
    task.levelTaskComplete = true;
    WalkPlayerTo(0);
    EXPECT_TRUE(nextPart->ActiveSelf());
    EXPECT_TRUE(Constants::isPlayerWin);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no PlayerUIManager"));
}

TEST_F(LevelTaskControllerTest, AnEmptySlotInAListIsLoggedAndTheRestStillSwitch) {
    engine::Object& gone = MakeObject("Gone", false);
    engine::Object& after = MakeObject("After", false);
    task.enableObjects = {&gone, nextPart, &after};
    // Destroying a listed object leaves its slot in the list empty. As that slot is index 0, the
    // two entries behind it show that the loop carries on.
    world->DestroyImmediate(gone);
    WalkPlayerTo(0);
    EXPECT_TRUE(nextPart->ActiveSelf());
    EXPECT_TRUE(after.ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "enableObjects[0] is empty"));
}

TEST_F(LevelTaskControllerTest, WithoutASpawnedWarriorNothingIsEquippedButTheBowHintStillGoes) {
    // Only the spawner's link is cleared; the player's body is still there and can walk into the
    // trigger. The hand-over finds nobody to equip, warns, and still sets the buttons.
    PlayerSpawnerMenuManager::instance->currentPlayer = nullptr;
    task.bowLevel = true;
    task.equipSword = true;
    Button(&Panel::bowIndicator).SetActive(true);
    panel->EquipWeapon_Bow();
    EXPECT_FALSE(Button(&Panel::bowIndicator).ActiveSelf());
    WalkPlayerTo(0);
    EXPECT_EQ(AskedItem(), -1);
    EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf()) << "the buttons are still set up";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no spawned player"));
}

TEST_F(LevelTaskControllerTest, AWarriorSpawnedAgainTakesTheNextHandOver) {
    panel->EquipWeapon_Axe();
    EXPECT_EQ(AskedItem(), kAxe);
    engine::Object& second =
        world->Instantiate(engine::AssetRef<engine::Prefab>("prefabs/characters/player.prefab.json",
                                                            &world->GetAssets()),
                           glm::vec3(-20, 0.05f, 0), glm::quat(1, 0, 0, 0));
    world->RunFrames(2);
    // The hand-over must look up currentPlayer each time; a warrior remembered from the axe above
    // would receive the sword instead of the second one.
    PlayerSpawnerMenuManager::instance->currentPlayer = &second;
    panel->EquipWeapon_Sword();
    EXPECT_EQ(second.GetComponent<kits::ItemManager>()->EquippingItem(), kSword);
}

}  // namespace
}  // namespace game
