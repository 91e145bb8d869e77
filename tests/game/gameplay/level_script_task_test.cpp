// LevelTask and LevelSecondTask: the two triggers whose effect is fixed per story-one level.
#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/level_second_task.h"
#include "game/gameplay/level_task.h"
#include "trigger_world.h"

namespace game {
namespace {

using Panel = PlayerUIManager;
constexpr int kSword = 3;

class LevelScriptTaskTest : public testing::TriggerWorldTest {
  protected:
    // Puts the weapon slots and the other buttons into one known state, so that a later change is
    // the trigger's doing. The argument of HideWeaponButton is the visibility wanted: true shows
    // the slots.
    void AllButtons(bool shown) {
        panel->HideWeaponButton(shown);
        for (auto field :
             {&Panel::combatButton, &Panel::combatButton2, &Panel::jumpButton, &Panel::zoomButton,
              &Panel::mountButton, &Panel::disMountButton, &Panel::joystickButton}) {
            Button(field).SetActive(shown);
        }
    }
};

TEST_F(LevelScriptTaskTest, LevelTaskFollowsItsLevelTable) {
    struct Case {
        int level;
        bool followUpShown;  // EnableAfterComplete afterwards (it starts shown)
        bool triggerStays;
    };
    // Three outcomes: level 3 hides the follow-up and keeps the trigger; 4, 5, 6, 12 and 16 show
    // the follow-up and switch the trigger off; 0, 7, 18 and 20 change nothing.
    const Case cases[] = {
        {3, false, true},  {4, true, false}, {5, true, false}, {6, true, false}, {12, true, false},
        {16, true, false}, {0, true, true},  {7, true, true},  {18, true, true}, {20, true, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.level);
        LevelTask& task = PlaceTrigger<LevelTask>("Task", x);
        engine::Object& followUp = MakeObject("FollowUp");
        task.EnableAfterComplete = &followUp;
        // A hidden follow-up shows where the table activates it.
        if (c.followUpShown && !c.triggerStays) followUp.SetActive(false);
        WalkPlayerTo(x);
        EXPECT_EQ(followUp.ActiveSelf(), c.followUpShown);
        EXPECT_EQ(task.GetGameObject().ActiveSelf(), c.triggerStays);
        EXPECT_EQ(AskedItem(), -1) << "only the last level hands over a weapon";
        // Triggers that stay active remain in the world, so each case gets its own place, at 0,
        // 10, 20 and so on. At a shared spot an older trigger would fire along with the new one.
        x += 10;
    }
}

TEST_F(LevelScriptTaskTest, LevelTaskInTheLastLevelHandsOverTheSwordWithItsButtons) {
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(19);
    LevelTask& task = PlaceTrigger<LevelTask>("Task", 0);
    engine::Object& finale = MakeObject("Finale", false);
    task.EnableAfterComplete = &finale;
    AllButtons(true);
    // Zoom and combatButton start hidden and must come up, while combatButton2, jump and the mount
    // buttons start shown and must go. A trigger that did nothing would fail on both.
    Button(&Panel::zoomButton).SetActive(false);
    Button(&Panel::combatButton).SetActive(false);
    WalkPlayerTo(0);
    EXPECT_EQ(AskedItem(), kSword);
    for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(WeaponSlot(slot).ActiveSelf(), slot == 4);
    EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::combatButton2).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::jumpButton).ActiveSelf());
    EXPECT_TRUE(Button(&Panel::zoomButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::mountButton).ActiveSelf());
    EXPECT_FALSE(Button(&Panel::disMountButton).ActiveSelf());
    EXPECT_TRUE(finale.ActiveSelf());
    EXPECT_FALSE(task.GetGameObject().ActiveSelf());
}

TEST_F(LevelScriptTaskTest, LevelSecondTaskEquipsTheBowAndEndsOnlyOutsideItsFourLevels) {
    struct Case {
        int level;
        bool wins;
        int joystick;  // -1 unchanged (it starts shown), 0 hidden, 1 shown
    };
    const Case cases[] = {
        {7, true, -1}, {0, true, -1},  {19, true, -1}, {12, false, -1},
        {3, false, 0}, {16, false, 0}, {17, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The cases share one world, so the win flags and the end screen of a winning level have
        // to be cleared; otherwise level 12, which follows three wins, would seem to win too.
        Constants::ClearAll();
        gameOverMenu->SetActive(false);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.level);
        AllButtons(true);
        if (c.joystick == 1) Button(&Panel::joystickButton).SetActive(false);
        LevelSecondTask& task = PlaceTrigger<LevelSecondTask>("SecondTask", 0);
        WalkPlayerTo(0);
        EXPECT_EQ(items->GetCurrentItem(kits::ItemManager::kOffHandArea),
                  kits::ItemManager::kBowItem);
        for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(WeaponSlot(slot).ActiveSelf(), slot == 4);
        EXPECT_TRUE(Button(&Panel::combatButton).ActiveSelf());
        for (auto field : {&Panel::combatButton2, &Panel::jumpButton, &Panel::zoomButton,
                           &Panel::mountButton, &Panel::disMountButton}) {
            EXPECT_FALSE(Button(field).ActiveSelf());
        }
        // Both -1 and 1 end with the joystick shown. They differ in the start: for 1 it was hidden
        // above, so the trigger has to show it.
        EXPECT_EQ(Button(&Panel::joystickButton).ActiveSelf(), c.joystick != 0);
        EXPECT_FALSE(task.GetGameObject().ActiveSelf());
        EXPECT_EQ(Constants::isPlayerWin, c.wins);
        EXPECT_EQ(Constants::isLevelMode, c.wins);
        // The end screen opens about one second after entry: not yet at 0.95 s, open at 1.05 s. In
        // the four levels that do not win it stays closed at both times.
        Seconds(0.95);
        EXPECT_FALSE(EndScreenShown());
        Seconds(0.1);
        EXPECT_EQ(EndScreenShown(), c.wins);
        // Stepping out and dropping the bow makes the next case a real new entry with nothing
        // equipped. The same spot can be used again because each trigger has switched itself off.
        WalkPlayerTo(-30);
        items->UnEquip_Custom();
    }
}

}  // namespace
}  // namespace game
