/*
 * Checks which buttons the player panel shows, and which weapon is drawn, after the player enters
 * a zone at a given story level. The level is stored in the preferences before the walk; on entry
 * the buttons switch first and the weapon request follows half a second later. The zone stays
 * active, so a later entry applies the level again.
 */
#include "game/player/varkel_ui_control.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/core/player_prefs_manager.h"
#include "trigger_world.h"

namespace game {
namespace {

using testing::TriggerWorldTest;
using Panel = PlayerUIManager;

// Item numbers are not slot numbers: at level 1 the panel shows slot 4 while the item asked for is
// 3.
constexpr int kSword = 3;  // the warrior's item list: 0 axe ... 3 sword ... 6 bow
constexpr int kBow = 6;

// Members are public because the level table test derives a World from this class and reads them
// from outside it.
class VarkelUIControlTest : public TriggerWorldTest {
  public:
    VarkelUIControlTest() : zone(PlaceTrigger<VarkelUIControl>("Zone", 0)) {}

    std::vector<int> ShownSlots() const {
        std::vector<int> shown;
        for (int slot = 0; slot < 7; ++slot) {
            if (WeaponSlot(slot).ActiveSelf()) shown.push_back(slot);
        }
        return shown;
    }

    VarkelUIControl& zone;
};

TEST_F(VarkelUIControlTest, InLevelOneOnlyTheSwordButtonStaysAndTheSwordComesHalfASecondLater) {
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(1);
    WalkPlayerTo(0, 1);
    EXPECT_EQ(ShownSlots(), std::vector<int>{4});
    EXPECT_NE(AskedItem(), kSword);
    // 0.4 s falls short of the half second; the further 0.2 s brings the total to 0.6 and passes
    // it.
    Seconds(0.4);
    EXPECT_NE(AskedItem(), kSword);
    Seconds(0.2);
    EXPECT_EQ(AskedItem(), kSword);
    EXPECT_TRUE(zone.GetGameObject().ActiveSelf());
}

TEST_F(VarkelUIControlTest, TheZoneAppliesAgainOnEveryEntry) {
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(0);
    WalkPlayerTo(0);
    WalkPlayerTo(-30);
    Panel& ui = *panel;
    // Undoes what the first entry set, so the second one has something to put back.
    ui.HideWeaponButton(true);
    Button(&Panel::combatButton).SetActive(false);
    WalkPlayerTo(0);
    EXPECT_TRUE(ShownSlots().empty());
    EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
}

struct LevelCase {
    int level;
    std::vector<int> slots;
    int equipped;  // the item drawn 0.5 s after entry, -1 for none
    // combat, combat2, jump, zoom, mount, dismount, joystick: 1 shown, 0 hidden, -1 unchanged
    std::array<int, 7> buttons;
};

TEST(VarkelUIControlLevels, EachLevelGetsItsButtons) {
    const std::vector<LevelCase> table{
        {0, {}, -1, {1, 0, 0, 0, 0, 0, -1}},
        {1, {4}, kSword, {0, 0, 0, 0, 0, 0, -1}},
        {2, {4}, kSword, {1, 1, 0, 0, 0, 0, 0}},
        {3, {}, -1, {1, 1, 1, 1, 1, 1, 1}},
        {4, {0, 1, 2, 3, 5, 6}, -1, {1, 1, 1, 1, 0, 0, 1}},
        {5, {}, -1, {0, 0, 1, 0, 0, 0, 1}},
        {19, {6}, kBow, {1, 0, 1, 1, 0, 0, 1}},
        {7, {0, 1, 2, 3, 4, 5, 6}, -1, {-1, -1, -1, -1, -1, -1, -1}},
    };
    // Same order as LevelCase::buttons, so index i means one button in both arrays.
    const std::array<engine::Ref<engine::Object> Panel::*, 7> fields{
        &Panel::combatButton, &Panel::combatButton2,  &Panel::jumpButton,    &Panel::zoomButton,
        &Panel::mountButton,  &Panel::disMountButton, &Panel::joystickButton};
    for (const LevelCase& row : table) {
        SCOPED_TRACE(row.level);
        struct World : VarkelUIControlTest {
            void TestBody() override {}
        } w;
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(row.level);
        // Every button starts the opposite of what the row sets, and those it leaves alone start
        // mixed, so a switch that did not happen shows.
        std::array<bool, 7> before{};
        // true goes with rows that expect no slots and false with the rest, so level 7 has to
        // bring all seven up from hidden.
        w.panel->HideWeaponButton(row.slots.empty());
        for (size_t i = 0; i < fields.size(); ++i) {
            // A row value of 1 starts off and 0 starts on; with -1 the even indexes start on and
            // the odd ones off.
            before[i] = row.buttons[i] == -1 ? i % 2 == 0 : row.buttons[i] != 1;
            w.Button(fields[i]).SetActive(before[i]);
        }
        w.WalkPlayerTo(0, 1);
        EXPECT_EQ(w.ShownSlots(), row.slots);
        for (size_t i = 0; i < fields.size(); ++i) {
            bool expected = row.buttons[i] == -1 ? before[i] : row.buttons[i] == 1;
            EXPECT_EQ(w.Button(fields[i]).ActiveSelf(), expected) << "button " << i;
        }
        w.Seconds(0.6);
        if (row.equipped >= 0) {
            EXPECT_EQ(w.AskedItem(), row.equipped);
        } else {
            // For a row with -1, neither weapon may have been asked for even after the delay is
            // over.
            EXPECT_NE(w.AskedItem(), kSword);
            EXPECT_NE(w.AskedItem(), kBow);
        }
    }
}

}  // namespace
}  // namespace game
