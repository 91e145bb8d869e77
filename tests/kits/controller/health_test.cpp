/*
 * Deals damage to one enemy with 100 health and checks the number left, the callbacks raised and
 * the dead state. The fixture records each reported health value and counts deaths, so a test can
 * also prove that nothing was reported. Hits go in directly through ReceiveHit or by way of a
 * collider through DeliverHit, which looks up the parents for something that reacts. Regeneration
 * alone needs world time to pass; the other changes are read straight after the call.
 */
#include "kits/controller/health.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/replay/world_checksum.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/register_controller_types.h"

namespace kits {
namespace {

class HealthTest : public ::testing::Test {
  protected:
    // The maximum and the team are set before the first step, so the health starts full at 100.
    // The callbacks capture this fixture, whose lists must stay in place as long as the component
    // can report.
    HealthTest() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
        engine::AddDefaultSystems(world);
        health.maxHealth = 100;
        health.team = Team::Enemy;
        health.onHealthChanged = [this](float value) { changes.push_back(value); };
        health.onDead.AddListener([this] { ++deaths; });
        world.Step();
    }

    // The attacker is on the player's side and the body on the enemy's, so the blow counts; the
    // rest of the hit keeps its defaults.
    HitInfo FromPlayer(float damage) {
        HitInfo hit;
        hit.attackerTeam = Team::Player;
        hit.damage = damage;
        return hit;
    }

    engine::World world;
    engine::Object& body = world.CreateObject("Enemy");
    Health& health = body.AddComponent<Health>();
    std::vector<float> changes;
    int deaths = 0;
};

TEST_F(HealthTest, StartsFullAndDiesOnceWhenHitsUseItUp) {
    EXPECT_EQ(health.GetCurrentHealth(), 100);
    health.ReceiveHit(FromPlayer(60));
    health.ReceiveHit(FromPlayer(60));
    // The first blow leaves 40, the second stops at 0 rather than -20, and the third finds a dead
    // body: it reports no change and no second death.
    health.ReceiveHit(FromPlayer(60));
    EXPECT_EQ(changes, (std::vector<float>{40, 0}));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(health.IsDead());
    // The dead are not healed by the setter; a revive is needed.
    health.HealMaxHealth();
    EXPECT_EQ(health.GetCurrentHealth(), 0);
    health.Revive();
    EXPECT_EQ(health.GetCurrentHealth(), 100);
    EXPECT_FALSE(health.IsDead());
}

TEST_F(HealthTest, IgnoresBlowsFromItsOwnSide) {
    HitInfo friendly = FromPlayer(30);
    friendly.attackerTeam = Team::Enemy;
    health.ReceiveHit(friendly);
    EXPECT_EQ(health.GetCurrentHealth(), 100);
    EXPECT_TRUE(changes.empty());
}

TEST_F(HealthTest, RegeneratesOnlyAfterTheQuietDelayWhenSwitchedOn) {
    health.regenerate = true;
    health.regenerationRate = 10;
    health.regenerationDelay = 1;
    health.ReceiveHit(FromPlayer(50));
    // Still within the one second of quiet after the hit, so nothing has been regained.
    world.RunSeconds(0.9);
    EXPECT_EQ(health.GetCurrentHealth(), 50);
    // Two seconds after the hit, one of them past the delay, at 10 points a second: 50 becomes
    // about 60. The tolerance covers the frame on which healing starts.
    world.RunSeconds(1.1);
    EXPECT_NEAR(health.GetCurrentHealth(), 60, 1.0);
    // Ten more seconds would bring 100 points, but healing stops at the maximum.
    world.RunSeconds(10);
    EXPECT_EQ(health.GetCurrentHealth(), 100);
}

TEST_F(HealthTest, AHitOnALimbColliderReachesTheNearestParentThatReacts) {
    engine::Object& arm = world.CreateObject("Arm");
    // The arm has a collider and no health of its own, so the hit has to climb to the body. The
    // returned 1 is the number of receivers reached.
    arm.SetParent(&body);
    auto& armCollider = arm.AddComponent<engine::BoxCollider>();
    HitInfo hit = FromPlayer(25);
    hit.collider = &armCollider;
    EXPECT_EQ(DeliverHit(armCollider, hit), 1);
    EXPECT_EQ(health.GetCurrentHealth(), 75);

    engine::Object& wall = world.CreateObject("Wall");
    auto& wallCollider = wall.AddComponent<engine::BoxCollider>();
    // The hit still names the arm's collider, but the search starts from the collider passed as
    // the first argument, and the wall has nothing that reacts.
    EXPECT_EQ(DeliverHit(wallCollider, hit), 0);

    // A receiver that is switched off does not react, and does not let the hit pass upwards.
    health.SetEnabled(false);
    EXPECT_EQ(DeliverHit(armCollider, hit), 0);
    EXPECT_EQ(health.GetCurrentHealth(), 75);
}

TEST_F(HealthTest, ReplaysSeeHealthInTheWorldChecksum) {
    const uint64_t full = engine::WorldChecksum(world);
    health.TakeDamage(0.001f);
    EXPECT_EQ(engine::WorldChecksum(world), full) << "below a hundredth of a point";
    health.TakeDamage(10);
    EXPECT_NE(engine::WorldChecksum(world), full);
    // Goes through death on purpose: after the revive the checksum must match the first one, so
    // neither the dead state nor the earlier small loss may leave a trace.
    health.SetCurrentHealth(0);
    ASSERT_TRUE(health.IsDead());
    health.Revive();
    EXPECT_EQ(engine::WorldChecksum(world), full) << "back to full health and alive";
}

}  // namespace
}  // namespace kits
