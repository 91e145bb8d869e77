// The keys on the real HUD and the real warrior: the weapon, jump and health-kit keys press the
// control panel's buttons, so what a level's panel hides or locks the keys cannot do either.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "game/player/player_ui_manager.h"
#include "gameplay_world.h"
#include "kits/controller/health.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/third_person_character.h"

namespace game::testing {
namespace {

using Weapon = PlayerUIManager::CurrentlyEquipedWeapon;

constexpr int kSwordItem = 3;
constexpr int kMaceItem = 2;

// Story level 12: mace, sword, hammer, club and fists on the panel, the sword drawn at the start.
class ControlPanelKeysTest : public GameplayTest {
  protected:
    ControlPanelKeysTest() {
        Arrive("StoryOne_Levels", 1, 12);
        Hud().playerSpawnerMenuManager->SpawnPlayer();
        StartGame();
        panel = Hud().playerUI.Get();
        player = Hud().playerSpawnerMenuManager->currentPlayer.Get();
        items = player->GetComponent<kits::ItemManager>();
        // The first equip and its lock are over.
        RunSeconds(2);
    }

    void Tap(engine::KeyCode key) {
        auto& input = engine::InputSystem::Of(*world);
        input.PressKey(key);
        input.ReleaseKey(key);
        RunSeconds(0.1);
    }
    int HandItem() const { return items->GetCurrentItem(kits::ItemManager::kHandArea); }

    PlayerUIManager* panel = nullptr;
    engine::Object* player = nullptr;
    kits::ItemManager* items = nullptr;
};

TEST_F(ControlPanelKeysTest, ANumberKeyDrawsTheWeaponOfAShownSlotOnly) {
    ASSERT_EQ(panel->currentlyEquipedWeapon, Weapon::Sword);
    ASSERT_FALSE(panel->weaponButtons[1]->ActiveSelf()) << "no axe in this level";
    Tap(engine::KeyCode::Alpha2);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Sword);
    EXPECT_EQ(HandItem(), kSwordItem);
    Tap(engine::KeyCode::Alpha4);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Mace);
    EXPECT_EQ(HandItem(), kMaceItem);
}

TEST_F(ControlPanelKeysTest, ANumberKeyWaitsOutTheLockOfTheLastEquip) {
    Tap(engine::KeyCode::Alpha4);
    ASSERT_EQ(panel->currentlyEquipedWeapon, Weapon::Mace);
    Tap(engine::KeyCode::Alpha5);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Mace) << "the buttons are locked";
    RunSeconds(1.3);
    Tap(engine::KeyCode::Alpha5);
    EXPECT_EQ(panel->currentlyEquipedWeapon, Weapon::Sword);
}

TEST_F(ControlPanelKeysTest, SpaceJumpsOnlyWhileTheJumpButtonShows) {
    int jumps = 0;
    player->GetComponent<kits::ThirdPersonCharacter>()->onJump.AddListener([&] { ++jumps; });
    Tap(engine::KeyCode::Space);
    RunSeconds(1.5);
    EXPECT_EQ(jumps, 1);
    panel->jumpButton->SetActive(false);
    Tap(engine::KeyCode::Space);
    RunSeconds(1.5);
    EXPECT_EQ(jumps, 1);
}

TEST_F(ControlPanelKeysTest, TheHealthKitKeyUsesAKitThroughItsButton) {
    PlayerPrefsManager::SetHealthCount(1 - PlayerPrefsManager::GetHealthCountCount());
    panel->InitHealthKitCount();
    auto* health = player->GetComponent<kits::Health>();
    health->SetCurrentHealth(100);
    Tap(engine::KeyCode::H);
    EXPECT_EQ(PlayerPrefsManager::GetHealthCountCount(), 0);
    EXPECT_FLOAT_EQ(health->GetCurrentHealth(), static_cast<float>(health->maxHealth));
    EXPECT_FALSE(panel->healthKitButton->ActiveSelf());
    // The button is gone until the warrior is hurt again, and the key with it.
    PlayerPrefsManager::SetHealthCount(1);
    health->SetCurrentHealth(100);
    Tap(engine::KeyCode::H);
    EXPECT_EQ(PlayerPrefsManager::GetHealthCountCount(), 1);
}

}  // namespace
}  // namespace game::testing
