/*
 * Tests how a foe's marker, its auto-lock zone and the player's lock-on drive one another. MakeFoe
 * builds a foe with these parts wired together; the tests then walk the player through the zone,
 * call the lock-on or the indicator directly, or kill the foe, and read back the marker, the zone
 * and the lock. Entering a zone locks the nearest foe and leaving it lets go after a delay. A
 * foe's death or a timed hide also switches its zone off, while switching target leaves the zones
 * on.
 */
#include "game/player/lock_on_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/player/auto_lock_trigger.h"
#include "marker_world.h"

namespace game {
namespace {

// The player starts at z = -6 facing +Z; the auto-lock zone spans z = -1 .. 1 across the way.
class LockOnIndicatorTest : public testing::MarkerTest {
  protected:
    // Pointers to one foe's parts, so that a test can reach them without lookups. The world owns
    // the objects.
    struct Foe {
        engine::Object* root = nullptr;
        engine::Object* marker = nullptr;
        engine::Object* zone = nullptr;
        LockOnIndicator* indicator = nullptr;
        kits::Health* health = nullptr;
        AutoLockTrigger* trigger = nullptr;
    };

    // An enemy with its marker (hidden) and, when `withZone`, its auto-lock zone on the way.
    Foe MakeFoe(const std::string& name, glm::vec3 position, bool withZone = false) {
        Foe foe;
        foe.root = &Enemy(name, position);
        foe.health = foe.root->GetComponent<kits::Health>();
        foe.marker = &world->CreateObject("Marker", foe.root);
        foe.marker->SetActive(false);
        // The indicator gets a zone either way. Without one on the player's path, the box is moved
        // 30 along each axis from the foe: a foe at (1, 0, 5) has its zone at (31, 30, 35), where
        // no walk here can touch it.
        foe.zone = &Zone(name + "Zone", withZone ? glm::vec3(0, 1, 0) : position + glm::vec3(30),
                         {6, 2, 2});
        foe.trigger = &foe.zone->AddComponent<AutoLockTrigger>();
        foe.indicator = &foe.root->AddComponent<LockOnIndicator>();
        foe.indicator->indicator = foe.marker;
        foe.indicator->autolockTrigger = foe.zone;
        return foe;
    }

    void WalkIn() { Walk({0, 0, 0}); }
    // Out of the zone in one stride, so the moment of leaving is this frame.
    void StepOut() {
        // From z = 0 this lands at z = -3, clear of the zone's edge at -1 even with the body's
        // radius of 0.35. Walking out would take many frames and blur the start of the release
        // delay.
        player->Move({0, 0, -3});
        world->Step();
    }
};

TEST_F(LockOnIndicatorTest, WalkingInLocksOnAndShowsThePickedTargetsMarkerAndLeavingLetsGoLater) {
    // From the middle of the zone this foe is about 5.1 away and the other about 9.1.
    Foe near = MakeFoe("Near", {1, 0, 5});
    // The zone belongs to the far one, but the lock-on picks the nearest.
    Foe far = MakeFoe("Far", {-1, 0, 9}, true);
    // Still short of the zone's edge at z = -1, so being near the foes is shown not to lock by
    // itself.
    Walk({0, 0, -3});
    EXPECT_FALSE(lockOn->IsLocked());
    WalkIn();
    ASSERT_EQ(lockOn->CurrentTarget(), near.health);
    EXPECT_TRUE(lockOn->isLockingOn);
    EXPECT_TRUE(near.marker->ActiveSelf());
    EXPECT_FALSE(far.marker->ActiveSelf());

    StepOut();
    // The lock holds about 0.4 s after leaving and is gone at about 0.55 s, so the release delay
    // must end between the two.
    world->RunSeconds(0.4);
    EXPECT_EQ(lockOn->CurrentTarget(), near.health);
    EXPECT_TRUE(near.marker->ActiveSelf());
    world->RunSeconds(0.15);
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(lockOn->isLockingOn);
    EXPECT_FALSE(near.marker->ActiveSelf());
    EXPECT_FALSE(far.marker->ActiveSelf());
}

TEST_F(LockOnIndicatorTest, ComingBackBeforeTheReleaseKeepsTheLock) {
    Foe foe = MakeFoe("Foe", {0, 0, 5}, true);
    WalkIn();
    ASSERT_TRUE(lockOn->IsLocked());
    StepOut();
    world->RunSeconds(0.2);
    player->Move({0, 0, 3});
    // The player is back inside after about 0.2 s, before the release is due. The full second runs
    // past that moment and would show a release that had not been called off.
    world->RunSeconds(1);
    EXPECT_EQ(lockOn->CurrentTarget(), foe.health);
    EXPECT_TRUE(foe.marker->ActiveSelf());
}

TEST_F(LockOnIndicatorTest, AUsedZoneDoesNothingOnTheWayInOrOut) {
    Foe foe = MakeFoe("Foe", {0, 0, 5}, true);
    foe.trigger->isUsed = true;
    WalkIn();
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(lockOn->isLockingOn);
    // Locked by hand, because the used zone gave no lock. Leaving must then not release it either.
    lockOn->LockOn(foe.root);
    ASSERT_TRUE(lockOn->IsLocked());
    StepOut();
    world->RunSeconds(1);
    EXPECT_EQ(lockOn->CurrentTarget(), foe.health);
    EXPECT_TRUE(foe.marker->ActiveSelf());
}

TEST_F(LockOnIndicatorTest, OnlyAPlayerTaggedBodyTripsTheZone) {
    MakeFoe("Foe", {0, 0, 5}, true);
    // Only the tag changes; the body and its path are the same as in the tests where the zone does
    // lock.
    player->GetGameObject().SetTag("Untagged");
    WalkIn();
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(lockOn->isLockingOn);
}

TEST_F(LockOnIndicatorTest, ADeadEnemyTakesItsMarkerItsZoneAndTheLockWithIt) {
    Foe first = MakeFoe("First", {0, 0, 5}, true);
    Foe second = MakeFoe("Second", {2, 0, 7});
    WalkIn();
    ASSERT_EQ(lockOn->CurrentTarget(), first.health);
    first.health->TakeDamage(10000);
    // The death gets three frames to reach the marker, the zone and the lock.
    world->RunFrames(3);
    EXPECT_FALSE(first.marker->ActiveSelf());
    EXPECT_FALSE(first.zone->ActiveSelf());
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(lockOn->isLockingOn);
    // Off for good: the lock does not wander to the next foe in view.
    world->RunSeconds(1);
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(second.marker->ActiveSelf());
}

TEST_F(LockOnIndicatorTest, TheTimedHideWaitsItsGameSecondsThenEndsTheLock) {
    Foe foe = MakeFoe("Foe", {0, 0, 5}, true);
    WalkIn();
    ASSERT_TRUE(lockOn->IsLocked());
    // With 1.5 s asked for, 1.4 s is too early, the frozen second adds nothing, and the last 0.2 s
    // brings the game time to 1.6 s.
    foe.indicator->HideIndicator(1.5f);
    world->RunSeconds(1.4);
    EXPECT_TRUE(foe.marker->ActiveSelf());
    EXPECT_TRUE(lockOn->IsLocked());
    // Game time: a frozen game does not count down.
    world->GetTime().timeScale = 0;
    world->RunSeconds(1);
    EXPECT_TRUE(foe.marker->ActiveSelf());
    world->GetTime().timeScale = 1;
    world->RunSeconds(0.2);
    EXPECT_FALSE(foe.marker->ActiveSelf());
    EXPECT_FALSE(foe.zone->ActiveSelf());
    EXPECT_FALSE(lockOn->IsLocked());
}

TEST_F(LockOnIndicatorTest, SwitchingTargetMovesTheMarkerAndKeepsTheLockAndTheZone) {
    Foe a = MakeFoe("A", {0, 0, 4}, true);
    Foe b = MakeFoe("B", {1, 0, 7});
    WalkIn();
    ASSERT_EQ(lockOn->CurrentTarget(), a.health);
    lockOn->SwitchTarget();
    EXPECT_EQ(lockOn->CurrentTarget(), b.health);
    EXPECT_FALSE(a.marker->ActiveSelf());
    EXPECT_TRUE(b.marker->ActiveSelf());
    EXPECT_TRUE(lockOn->isLockingOn);
    // Unlike a direct Release, which leaves the foe's zone off, a switch keeps the zones of both
    // the old and the new target on.
    EXPECT_TRUE(a.zone->ActiveSelf());
    EXPECT_TRUE(b.zone->ActiveSelf());
}

TEST_F(LockOnIndicatorTest, SwitchingOffHidesTheMarkerOnceAndFindsTheSceneLockOn) {
    Foe foe = MakeFoe("Foe", {0, 0, 5});
    // This foe has no zone on the way and the player does not move, so the marker is shown by the
    // lock alone.
    lockOn->LockOn(foe.root);
    ASSERT_TRUE(foe.marker->ActiveSelf());
    engine::LogCapture log;
    // Takes effect at once: the marker and the zone are checked without running a frame.
    lockOn->Release();
    EXPECT_FALSE(foe.marker->ActiveSelf());
    EXPECT_FALSE(foe.zone->ActiveSelf());
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LockOnIndicatorTest, AnEnemyWithoutAZoneStillEndsTheLockWhenItDies) {
    Foe foe = MakeFoe("Foe", {0, 0, 5});
    // Emptied before the lock is made, so the marker has to be shown and later hidden with no zone
    // to switch off.
    foe.indicator->autolockTrigger = nullptr;
    // Makes the lock without walking into a zone.
    lockOn->AutoLockTrigger();
    ASSERT_TRUE(foe.marker->ActiveSelf());
    engine::LogCapture log;
    foe.health->TakeDamage(10000);
    world->RunFrames(3);
    EXPECT_FALSE(foe.marker->ActiveSelf());
    EXPECT_FALSE(lockOn->IsLocked());
    EXPECT_FALSE(lockOn->isLockingOn);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LockOnIndicatorTest, HidingWithoutAPlayerInTheSceneIsASetUpErrorNotACrash) {
    Foe foe = MakeFoe("Foe", {0, 0, 5});
    // Shown by hand, since no lock is made here and the hide needs something to turn off.
    foe.marker->SetActive(true);
    // Gone before the wait begins, so there is no player to find when it ends. The log capture
    // starts afterwards and counts only what the hide reports.
    world->DestroyImmediate(player->GetGameObject());
    engine::LogCapture log;
    foe.indicator->HideIndicator(0.5f);
    world->RunSeconds(1);
    EXPECT_FALSE(foe.marker->ActiveSelf());
    // The missing player is reported once, and the marker is hidden all the same.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
