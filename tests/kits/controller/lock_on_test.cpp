/*
 * Checks how the lock-on picks, keeps, switches and lets go of a target, driven by presses through
 * the hero's control as well as by direct calls. The foes made by Foe carry a marker that writes
 * to one shared log, so a test can compare the exact order of notices across several targets. A
 * press takes effect as frames run, whereas AutoLockTrigger, LockOn and Release are checked right
 * after the call.
 */
#include "kits/controller/lock_on_targeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "kits/controller/lock_on_listener.h"
#include "tests/kits/controller/combat_fixture.h"

namespace kits::test {
namespace {

// Writes what the lock-on tells it; like the game's marker, a release may switch lock-on off.
class MarkerLog : public engine::Component, public LockOnListener {
  public:
    std::vector<std::string>* log = nullptr;
    LockOnTargeting* switchOffOnRelease = nullptr;
    void OnLockedOn() override { Note("on"); }
    void OnLockReleased() override {
        Note("released");
        // This calls back into the lock-on from inside its own release notice, and the auto-lock
        // test expects a single notice even so.
        if (switchOffOnRelease) switchOffOnRelease->AutoLockTriggerOff();
    }
    void OnLockSwitchedAway() override { Note("away"); }

  private:
    // The log isn't checked for null, so it must be set before the first notice; Foe sets it as
    // soon as the marker is added.
    void Note(const char* what) { log->push_back(GetGameObject().GetName() + " " + what); }
};

class LockOnTest : public CombatWorldTest {
  protected:
    Target Foe(const std::string& name, glm::vec3 position, Team team = Team::Enemy) {
        Target t = SpawnTarget(name, position, team);
        auto& marker = t.root->AddComponent<MarkerLog>();
        marker.log = &log;
        return t;
    }
    void PressLockOn() {
        Press(hero, &ControlIntent::lockOn);
        world.RunFrames(3);
    }
    Fighter hero = SpawnFighter("Hero", {0, 0, 0}, 0, Team::Player);
    LockOnTargeting& lock = *hero.lockOn;
    std::vector<std::string> log;
};

TEST_F(LockOnTest, ItPicksTheNearestFoeInViewNeverOneBehindNorAFriend) {
    Foe("Behind", {0, 0, -2});
    Foe("Friend", {0.5f, 0, 3}, Team::Player);
    Target far = Foe("Far", {-2, 0, 9});
    Target near = Foe("Near", {3, 0, 5});
    Foe("Distant", {0, 0, lock.range + 2});
    PressLockOn();
    ASSERT_TRUE(lock.IsLocked());
    // Near is about 5.83 away (the root of 34) and Far about 9.22 (the root of 85), so Near wins
    // although it stands further to the side.
    EXPECT_EQ(lock.CurrentTarget(), near.health);
    EXPECT_EQ(log, std::vector<std::string>{"Near on"});
    const BodyRequests& turn = hero.control->LastStepRequests();
    EXPECT_TRUE(turn.faceDirectionSet);
    EXPECT_NEAR(turn.faceDirection.x, 3 / std::sqrt(34.0f), 1e-3f);
    std::vector<Health*> candidates = lock.Candidates();
    // The list is ordered nearest first and leaves out the foes behind and out of range as well as
    // the friend.
    EXPECT_EQ(candidates, (std::vector<Health*>{near.health, far.health}));
}

TEST_F(LockOnTest, AWallBetweenHidesAFoe) {
    Target hidden = Foe("Hidden", {0, 0, 4});
    engine::Object& wall = world.CreateObject("Wall");
    // The wall fills heights 0 to 3 at z 2, across the straight line from the hero to the foe at z
    // 4.
    wall.GetTransform().SetPosition({0, 1.5f, 2});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = {4, 3, 0.3f};
    box.layer = engine::Layers::Environment;
    PressLockOn();
    EXPECT_FALSE(lock.IsLocked());
    world.DestroyImmediate(wall);
    PressLockOn();
    EXPECT_EQ(lock.CurrentTarget(), hidden.health);
}

TEST_F(LockOnTest, TheLockLetsGoWhenTheTargetDiesOrGetsAway) {
    Target a = Foe("A", {0, 0, 4});
    PressLockOn();
    ASSERT_EQ(lock.CurrentTarget(), a.health);
    a.health->TakeDamage(1000);
    world.RunFrames(3);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A released"}));
    EXPECT_TRUE(hero.control->LastStepRequests().faceDirectionSet == false);

    Target b = Foe("B", {0, 0, 5});
    PressLockOn();
    ASSERT_EQ(lock.CurrentTarget(), b.health);
    b.root->GetTransform().SetPosition({0, 0, lock.releaseRange + 1});
    world.RunFrames(3);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(log.back(), "B released");
}

TEST_F(LockOnTest, TheSecondPressSwitchesOffAndSwitchTargetMovesToTheNextOut) {
    Target a = Foe("A", {0, 0, 3});
    Target b = Foe("B", {1, 0, 6});
    Target c = Foe("C", {-1, 0, 9});
    PressLockOn();
    ASSERT_EQ(lock.CurrentTarget(), a.health);
    // By distance A is 3 away, B about 6.08 and C about 9.06; past the furthest the switch wraps
    // round to the nearest.
    for (Health* expected : {b.health, c.health, a.health}) {
        Press(hero, &ControlIntent::switchTarget);
        world.RunFrames(3);
        EXPECT_EQ(lock.CurrentTarget(), expected);
    }
    // A switch tells the old target before the new one, and as "away", so "released" is left for a
    // lock that ends.
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A away", "B on", "B away", "C on", "C away",
                                             "A on"}));
    PressLockOn();
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(log.back(), "A released");
}

TEST_F(LockOnTest, AutoLockMarksLocksAndAMarkerThatSwitchesOffAgainIsHeardOnce) {
    Target a = Foe("A", {0, 0, 4});
    a.root->GetComponent<MarkerLog>()->switchOffOnRelease = &lock;
    lock.AutoLockTrigger();
    EXPECT_TRUE(lock.isAutoLock);
    EXPECT_TRUE(lock.isLockingOn);
    EXPECT_EQ(lock.CurrentTarget(), a.health);
    lock.AutoLockTriggerOff();
    EXPECT_FALSE(lock.isLockingOn);
    EXPECT_FALSE(lock.IsLocked());
    // Already off: nothing more to tell.
    lock.AutoLockTriggerOff();
    lock.Release();
    // The marker's nested call, the second switch-off and Release add nothing, so the log stays at
    // one release.
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A released"}));
}

TEST_F(LockOnTest, WhileLockingOnAutomaticallyTheNextFoeToComeInViewIsTaken) {
    lock.AutoLockTrigger();
    EXPECT_FALSE(lock.IsLocked());
    Target late = Foe("Late", {0, 0, 6});
    world.RunFrames(3);
    EXPECT_EQ(lock.CurrentTarget(), late.health);
    Target next = Foe("Next", {2, 0, 8});
    // Auto-lock is still on, so a death hands the lock to the next foe rather than ending it.
    late.health->TakeDamage(1000);
    world.RunFrames(3);
    EXPECT_EQ(lock.CurrentTarget(), next.health);
}

TEST_F(LockOnTest, TheGameCanLockOntoAChosenFoeAndRelease) {
    Foe("A", {0, 0, 3});  // nearer, but the game chose B
    Target b = Foe("B", {4, 0, 6});
    lock.LockOn(b.root);
    EXPECT_EQ(lock.CurrentTarget(), b.health);
    // A bare object can't be locked onto, and the lock already held stays as it was.
    lock.LockOn(&world.CreateObject("Nobody"));
    EXPECT_EQ(lock.CurrentTarget(), b.health);
    lock.Release();
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(log, (std::vector<std::string>{"B on", "B released"}));
}

}  // namespace
}  // namespace kits::test
