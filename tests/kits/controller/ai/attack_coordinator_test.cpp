/*
 * Checks how the coordinator rations attack turns: how many fighters may hold one on a target,
 * when a holder must yield, how long it then rests, and who drops out by dying or leaving. Most
 * cases share a fixture with the coordinator, a player, a companion and three fighters whose
 * senses are switched off, so that turns move only through the requests and releases made in the
 * test body. One case leaves the senses on and lets a fighter win its turn by itself, which also
 * shows that a coordinator built after the fighter is still found.
 */
#include "kits/controller/ai/attack_coordinator.h"

#include <gtest/gtest.h>

#include "tests/kits/controller/ai/ai_test_world.h"

namespace kits {
namespace {

class AttackTokenTest : public ai_test::AIWorld {
  protected:
    AttackTokenTest() {
        coordinator.maxAttackersPerTarget = 2;
        coordinator.tokenHoldTime = 1;
        coordinator.tokenCooldown = 0.5f;
        // Deaf and blind, so only the test hands out turns.
        for (AIFighter* ai : {&a, &b, &c}) {
            ai->maxDetectDistance = ai->minDetectDistance = ai->hearingDistance = 0;
        }
        world.RunFrames(2);
    }
    // Declared ahead of the fighters, because members are built in this order and the coordinator
    // should stand in the world before they do.
    AttackCoordinator& coordinator =
        world.CreateObject("Coordinator").AddComponent<AttackCoordinator>();
    engine::Object& player = Player({0, 0, 0});
    engine::Object& companion = Body("Companion", {5, 0, 0}, Team::Player);
    AIFighter& a = Fighter("A", {0, 0, 30});
    AIFighter& b = Fighter("B", {0, 0, 31});
    AIFighter& c = Fighter("C", {0, 0, 32});
};

TEST_F(AttackTokenTest, TheWorldsOwnCoordinatorIsFoundNotDoubled) {
    EXPECT_EQ(&AttackCoordinator::For(world), &coordinator);
    EXPECT_EQ(world.FindObjectsOfType<AttackCoordinator>().size(), 1u);
}

using ai_test::AIWorld;

TEST_F(AIWorld, FightersBuiltBeforeTheirScenesCoordinatorUseItAndMakeNoOther) {
    AIFighter* ai = nullptr;
    AttackCoordinator* placed = nullptr;
    {
        auto hold = world.SuspendLifecycle();  // as a scene load builds
        ai = &Fighter("Raider", {0, 0, 0});
        placed = &world.CreateObject("Referee").AddComponent<AttackCoordinator>();
        placed->maxAttackersPerTarget = 1;
    }
    // Near enough for the raider, whose senses are untouched here, to notice the player and take
    // the single turn within the second that follows.
    engine::Object& player = Player({0, 0, 1.5f});
    world.RunSeconds(1);
    EXPECT_EQ(world.FindObjectsOfType<AttackCoordinator>().size(), 1u);
    EXPECT_EQ(placed->AttackersOf(player), 1);
    EXPECT_TRUE(placed->HoldsToken(*ai));
}

TEST_F(AttackTokenTest, OnlyTheAllowedNumberHoldATurnOnOneTarget) {
    EXPECT_TRUE(coordinator.RequestToken(player, a));
    EXPECT_TRUE(coordinator.RequestToken(player, b));
    EXPECT_FALSE(coordinator.RequestToken(player, c));
    EXPECT_TRUE(coordinator.RequestToken(player, a)) << "a holder keeps its turn";
    EXPECT_EQ(coordinator.AttackersOf(player), 2);
    EXPECT_TRUE(coordinator.RequestToken(companion, c)) << "another target has its own turns";

    coordinator.ReleaseToken(a);
    EXPECT_TRUE(coordinator.RequestToken(player, c)) << "a freed turn goes to the next asker";
    EXPECT_FALSE(coordinator.HoldsToken(a));
    EXPECT_EQ(coordinator.AttackersOf(companion), 0) << "asking for another target gave it up";
}

TEST_F(AttackTokenTest, AHolderGivesWayToAWaitingFighterAfterItsHoldTimeAndRests) {
    ASSERT_TRUE(coordinator.RequestToken(player, a));
    ASSERT_TRUE(coordinator.RequestToken(player, b));
    // Past the hold time of 1 s, which alone costs nobody a turn: a holder yields once another
    // fighter has asked and been refused.
    world.RunSeconds(1.1);
    EXPECT_TRUE(coordinator.RequestToken(player, a)) << "nobody waiting: keeps it";
    EXPECT_FALSE(coordinator.RequestToken(player, c));
    EXPECT_FALSE(coordinator.RequestToken(player, a)) << "someone waits: its turn is over";
    EXPECT_TRUE(coordinator.RequestToken(player, c));
    EXPECT_FALSE(coordinator.RequestToken(player, b)) << "b's turn is over too";
    // By now a and b have both given up their turns and c holds one of the two allowed, so it is
    // the 0.5 s rest that refuses a, not a full target.
    EXPECT_FALSE(coordinator.RequestToken(player, a)) << "resting";
    world.RunSeconds(0.6);
    EXPECT_TRUE(coordinator.RequestToken(player, a)) << "rested";
}

TEST_F(AttackTokenTest, TheDeadAndTheDestroyedHoldNoTurn) {
    ASSERT_TRUE(coordinator.RequestToken(player, a));
    ASSERT_TRUE(coordinator.RequestToken(player, b));
    a.GetComponent<Health>()->TakeDamage(1000);
    world.Destroy(b.GetGameObject());
    world.Step();
    EXPECT_EQ(coordinator.AttackersOf(player), 0);
    EXPECT_TRUE(coordinator.RequestToken(player, c));
}

TEST_F(AttackTokenTest, TheRosterHoldsTheLivingOnly) {
    world.Step();
    // The player's side is on the roster too: 2 + 3 = 5. The dead a and the switched-off companion
    // then leave 3.
    EXPECT_EQ(coordinator.Fighters().size(), 5u);
    a.GetComponent<Health>()->TakeDamage(1000);
    companion.SetActive(false);
    world.Step();
    EXPECT_EQ(coordinator.Fighters().size(), 3u);
}

}  // namespace
}  // namespace kits
