/*
 * Tests level flags by walking the player along the x axis into them. A checkpoint flag switches
 * its linked objects, loses its tag and turns itself off. Taking the last one with no enemy left
 * marks the win, and the end screen follows three seconds later. Flags and enemies are placed
 * before the walk, since what remains decides the outcome.
 */
#include "game/gameplay/level_flag.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/core/constants.h"
#include "trigger_world.h"

namespace game {
namespace {

class LevelFlagTest : public testing::TriggerWorldTest {
  protected:
    LevelFlag& PlaceFlag(const std::string& name, float x) {
        LevelFlag& flag = PlaceTrigger<LevelFlag>(name, x);
        flag.GetGameObject().SetTag("Flag");
        return flag;
    }
};

TEST_F(LevelFlagTest, HidesItsBannerWhenItStartsAndKeepsItsTrigger) {
    LevelFlag* flag = nullptr;
    engine::MeshRenderer* banner = nullptr;
    {
        // Holds back start-up until the banner is a child of the flag; a flag that started earlier
        // would find no banner to hide.
        auto hold = world->SuspendLifecycle();
        flag = &PlaceFlag("Flag", 0);
        banner = &MakeObject("Banner").AddComponent<engine::MeshRenderer>();
        banner->GetGameObject().SetParent(&flag->GetGameObject());
    }
    world->RunFrames(1);
    EXPECT_FALSE(banner->IsEnabled());
    // Only the renderer goes off. The collider must stay on, or the walk below could not take the
    // flag.
    EXPECT_TRUE(flag->GetComponent<engine::BoxCollider>()->IsEnabled());
    WalkPlayerTo(0);
    EXPECT_FALSE(flag->GetGameObject().ActiveSelf());
}

TEST_F(LevelFlagTest, OnlyTheLastFlagWithNoEnemyLeftWinsAfterThreeSeconds) {
    LevelFlag& first = PlaceFlag("First", 0);
    LevelFlag& second = PlaceFlag("Second", 10);
    engine::Object& nextStretch = MakeObject("NextStretch", false);
    engine::Object& marker = MakeObject("Marker");
    first.enableNextObj = {&nextStretch};
    first.disableNextObj = {&marker};
    engine::Object& raider = MakeObject("Raider");
    // One living enemy is enough to keep the second, last flag from winning.
    enemies->AddEnemy(&raider);

    WalkPlayerTo(0);
    EXPECT_TRUE(nextStretch.ActiveSelf());
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(first.GetGameObject().GetTag(), "Untagged");
    EXPECT_FALSE(Constants::isPlayerWin);

    WalkPlayerTo(10);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Constants::isPlayerWin) << "an enemy is still alive";
    // Four seconds is longer than the win's three-second delay, so a win that was merely late
    // would show.
    Seconds(4);
    EXPECT_FALSE(EndScreenShown());
}

TEST_F(LevelFlagTest, TheLastFlagTakenWithNoEnemyLeftWinsAfterThreeSecondsOfGameTime) {
    PlaceFlag("First", 0);
    PlaceFlag("Second", 10);
    WalkPlayerTo(0);
    EXPECT_FALSE(Constants::isPlayerWin);
    WalkPlayerTo(10);
    EXPECT_TRUE(Constants::isLevelMode);
    EXPECT_TRUE(Constants::isPlayerWin);
    // Five seconds pass with game time frozen and must not count. After that, 2.9 seconds is too
    // short and 3.1 is enough.
    world->GetTime().timeScale = 0;
    Seconds(5);
    EXPECT_FALSE(EndScreenShown());
    world->GetTime().timeScale = 1;
    Seconds(2.9);
    EXPECT_FALSE(EndScreenShown());
    Seconds(0.2);
    EXPECT_TRUE(EndScreenShown());
}

TEST_F(LevelFlagTest, WithoutCheckPointsItIsAPlainTriggerThatStays) {
    LevelFlag& flag = PlaceFlag("Flag", 0);
    flag.checkPoints = false;
    engine::Object& next = MakeObject("Next", false);
    flag.enableNextObj = {&next};
    WalkPlayerTo(0);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(flag.GetGameObject().ActiveSelf());
    EXPECT_EQ(flag.GetGameObject().GetTag(), "Flag");
    EXPECT_FALSE(Constants::isPlayerWin);
    // Switched off by hand so a second firing can be seen. The player has to leave the trigger and
    // enter it again for that.
    next.SetActive(false);
    WalkPlayerTo(-30);
    WalkPlayerTo(0);
    EXPECT_TRUE(next.ActiveSelf()) << "it fires again";
}

TEST_F(LevelFlagTest, OtherBodiesDoNotTakeAFlag) {
    LevelFlag& flag = PlaceFlag("Flag", 0);
    MoveTo(MakeBody("Companion", "Companion"), 0);
    EXPECT_TRUE(flag.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Constants::isPlayerWin);
}

}  // namespace
}  // namespace game
