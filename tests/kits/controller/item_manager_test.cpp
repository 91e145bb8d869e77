/*
 * Equips weapons on one fighter and checks what each of the two areas, hand and off hand, holds at
 * given moments. A one-handed weapon fills the hand at once and starts a timed routine that brings
 * the shield half a second later, so many tests read the areas on both sides of that moment. The
 * bow sits in the off-hand area itself, and a newer choice must cancel a shield still on its way.
 * Weapons are chosen by direct call, by slot number or by the fighter's intent, and -1 stands for
 * an empty area.
 */
#include "kits/controller/item_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/setup_error.h"
#include "tests/kits/controller/combat_fixture.h"

namespace kits::test {
namespace {

class ItemManagerTest : public CombatWorldTest {
  protected:
    Fighter hero = SpawnFighter("Hero", {0, 0, 0}, 0, Team::Player);
    // A shorthand bound to the hero's component, so it has to be declared after the hero.
    ItemManager& items = *hero.items;
};

TEST_F(ItemManagerTest, OneHandedWeaponsBringTheShieldHalfASecondLaterAndTheMaceNever) {
    struct Case {
        void (*equip)(ItemManager&);
        int item;
        bool shield;
    };
    // The number is the item's place in the manager's list, one less than the slot number that
    // selects it.
    const Case cases[] = {
        {[](ItemManager& m) { m.EquipAxe(); }, 0, true},
        {[](ItemManager& m) { m.EquipClub(); }, 1, true},
        {[](ItemManager& m) { m.EquipMace(); }, 2, false},
        {[](ItemManager& m) { m.EquipSword(); }, 3, true},
        {[](ItemManager& m) { m.EquipHammer(); }, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Empties both areas first; otherwise the shield from the weapon before would still be in
        // the off hand at the 0.45 s check.
        items.UnEquip_Custom();
        c.equip(items);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), c.item);
        EXPECT_EQ(items.EquippingItem(), c.item);
        // The two reads, at 0.45 s and 0.55 s, close in on the half second from both sides.
        Seconds(0.45);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), -1);
        Seconds(0.1);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea),
                  c.shield ? ItemManager::kShieldItem : -1);
        // A longer wait shows that the mace gets no late shield and that the others keep theirs.
        Seconds(2);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea),
                  c.shield ? ItemManager::kShieldItem : -1);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), c.item);
    }
}

TEST_F(ItemManagerTest, TheModelHangsFromItsSocketAndGrowsOutWhenDrawn) {
    items.EquipAxe();
    engine::Object* axe = items.AreaModel(ItemManager::kHandArea);
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->GetParent()->GetName(), "weapon_r");
    // Read before any time has passed: the model exists from the moment of equipping but starts
    // out small.
    EXPECT_LT(axe->GetTransform().localScale.y, 0.5f);
    EXPECT_TRUE(items.IsEquipping());
    // The axe is out after drawTime; the shield follows at 0.5 s and takes as long.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(axe->GetTransform().localScale.y, 1);
    // Now 0.9 s in: the shield came at 0.5 s and has had 0.4 s, the time that was enough for the
    // axe. Equipping counts as finished only when both are out.
    Seconds(0.5);
    EXPECT_FALSE(items.IsEquipping());
    EXPECT_FLOAT_EQ(axe->GetTransform().localScale.y, 1);
    engine::Object* shield = items.AreaModel(ItemManager::kOffHandArea);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->GetParent()->GetName(), "shield_l");
}

TEST_F(ItemManagerTest, TheBowTakesTheSecondAreaAndNoShieldFollows) {
    items.EquipBow();
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), ItemManager::kBowItem);
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), -1);
    EXPECT_TRUE(items.HasBow());
    Seconds(1);
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), ItemManager::kBowItem);
    // The animator's number for the weapon's stance: 2 for the bow, 1 for the hammer and 0 for the
    // others, as the slot test below shows.
    EXPECT_EQ(hero.animator->GetInteger("weapon"), 2);
    EXPECT_EQ(items.AreaModel(ItemManager::kOffHandArea)->GetParent()->GetName(), "shield_l");
}

TEST_F(ItemManagerTest, UnEquipCustomEmptiesBothAreasAtOnce) {
    items.EquipSword();
    Seconds(0.6);
    // These references turn false once their object is destroyed, so they can be tested after the
    // models are gone, where a plain pointer would dangle.
    engine::Ref<engine::Object> sword = items.AreaModel(ItemManager::kHandArea);
    engine::Ref<engine::Object> shield = items.AreaModel(ItemManager::kOffHandArea);
    ASSERT_TRUE(sword && shield);
    items.UnEquip_Custom();
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), -1);
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), -1);
    // The areas read empty straight after the call, but the models are only expected to be gone
    // after the next frame.
    world.RunFrames(1);
    EXPECT_FALSE(sword);
    EXPECT_FALSE(shield);
}

TEST_F(ItemManagerTest, AWeaponChosenBeforeTheShieldArrivesKeepsTheOffHandItsOwn) {
    // Axe then, within half a second, the mace or the bow: the axe's shield must not turn up.
    for (int slot : {3, 6, 0}) {
        SCOPED_TRACE(slot);
        // The axe's shield is due at 0.5 s. The new choice comes at 0.2 s and the wait runs to 1.2
        // s, well past the time it would have appeared.
        items.EquipSlot(1);
        Seconds(0.2);
        items.EquipSlot(slot);
        Seconds(1);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea),
                  slot == 6 ? ItemManager::kBowItem : -1);
    }
}

TEST_F(ItemManagerTest, TheIntentsSlotNumbersFollowTheWeaponButtons) {
    // Indexed by slot. Slot 0 puts everything away and slot 6 is the bow, which leaves the hand
    // empty, so both give -1.
    const int handFor[] = {-1, 0, 1, 2, 3, 4, -1};
    for (int slot = 0; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        ControlIntent intent;
        intent.equipSlot = static_cast<int8_t>(slot);
        hero.control->Write(intent);
        // Longer than the shield's half second, so the off hand has its final item when it is
        // read. Slot 3, the mace, is the one hand weapon without a shield.
        Seconds(0.7);
        EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), handFor[slot]);
        EXPECT_EQ(items.HasBow(), slot == 6);
        EXPECT_EQ(items.HasShield(), slot == 1 || slot == 2 || slot == 4 || slot == 5);
        EXPECT_EQ(hero.animator->GetInteger("weapon"), slot == 6 ? 2 : slot == 5 ? 1 : 0);
    }
}

TEST_F(ItemManagerTest, AShortListFailsBeforeEquippingAnything) {
    // Leaves the axe and the club, items 0 and 1, so the mace at 2 and the bow lie beyond the end
    // of the list.
    items.items.resize(2);
    engine::LogCapture log;
    EXPECT_THROW(items.EquipMace(), engine::SetupError);
    EXPECT_THROW(items.EquipBow(), engine::SetupError);
    // The errors must come before either area is changed, so a failed call leaves the fighter as
    // it was.
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kHandArea), -1);
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), -1);
    // The shield's timed routine meets the short list too: logged at the boundary, nothing
    // equipped.
    items.EquipAxe();
    // Shortened after the axe was equipped but before its shield is due. The routine runs during
    // the world's frames, not inside a call made here, so its error shows up in the log instead of
    // as an exception.
    items.items.resize(1);
    Seconds(1);
    EXPECT_EQ(items.GetCurrentItem(ItemManager::kOffHandArea), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

}  // namespace
}  // namespace kits::test
