/*
 * Follows an arrow from the draw of the bow to whatever it strikes. The first group launches
 * arrows directly with a chosen velocity and compares flight, impact, sticking and damage with
 * values worked out by hand. The second group goes through a fighter's control intents instead:
 * aiming draws the bow over the weapon's draw time, and firing or letting go of a full draw looses
 * the arrow. Speeds, times and damage of the bow are read from its data file, so retuning the
 * weapon does not by itself break these cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "kits/controller/arrow.h"
#include "kits/controller/shooter_manager.h"
#include "kits/controller/weapon_data.h"
#include "tests/kits/controller/combat_fixture.h"

namespace kits::test {
namespace {

class ArrowTest : public CombatWorldTest {
  protected:
    // Makes an arrow from its prefab and launches it with a blow on the player's side. The blow's
    // source and direction are left unset here, and the hit tests below check what the target
    // receives for them.
    Arrow& Loose(glm::vec3 from, glm::vec3 velocity, float damage = 30) {
        engine::Object& made =
            world.Instantiate(engine::AssetRef<engine::Prefab>("prefabs/weapons/arrow.prefab.json",
                                                               &world.GetAssets()),
                              from, glm::quat(1, 0, 0, 0));
        Arrow* arrow = made.GetComponent<Arrow>();
        EXPECT_NE(arrow, nullptr);
        HitInfo blow;
        blow.damage = damage;
        blow.knockback = 0.1f;
        blow.attackerTeam = Team::Player;
        arrow->Launch(velocity, blow);
        return *arrow;
    }
    // A solid box on the environment layer; center is its middle, so the face an arrow meets lies
    // half the depth nearer.
    engine::Object& Wall(glm::vec3 center, glm::vec3 size) {
        engine::Object& wall = world.CreateObject("Wall");
        wall.GetTransform().SetPosition(center);
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.layer = engine::Layers::Environment;
        return wall;
    }
};

TEST_F(ArrowTest, InFlightItFollowsTheBallisticCurveAndPointsAlongItsPath) {
    const glm::vec3 start(0, 20, 0);
    const glm::vec3 velocity(3, 8, 25);
    Arrow& arrow = Loose(start, velocity);
    const float g = arrow.gravity;
    for (int sample = 0; sample < 4; ++sample) {
        SCOPED_TRACE(sample);
        Seconds(0.3);
        // The flight time is read off the even forward travel; height and fall must match the
        // closed form for it.
        glm::vec3 at = arrow.GetTransform().GetPosition();
        // Nothing slows the arrow along z, so distance over speed gives the time: 7.5 units at 25
        // units/s is 0.3 s. Reading it from the arrow avoids guessing how many fixed steps have
        // run.
        float t = (at.z - start.z) / velocity.z;
        ASSERT_GT(t, 0);
        glm::vec3 expected = start + velocity * t + glm::vec3(0, -0.5f * g * t * t, 0);
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        glm::vec3 v = arrow.Velocity();
        EXPECT_NEAR(v.y, velocity.y - g * t, 1e-3f);
        // Both vectors have unit length, so a dot product of 1 means that the shaft points exactly
        // along its motion, also once the arrow tips over and falls.
        EXPECT_NEAR(glm::dot(arrow.GetTransform().Forward(), glm::normalize(v)), 1, 1e-4f);
    }
    EXPECT_TRUE(arrow.IsFlying());
}

TEST_F(ArrowTest, ItStrikesAWallWhereTheCurveMeetsItAndSticksThere) {
    const glm::vec3 start(0, 5, 0);
    const float speed = 30;
    // The near face is at 20.25 - 0.5 / 2 = 20. Ten units of height around y = 3 cover -2 to 8,
    // which leaves room for the drop from y = 5.
    engine::Object& wall = Wall({0, 3, 20.25f}, {10, 10, 0.5f});
    Arrow& arrow = Loose(start, {0, 0, speed});
    Seconds(1.5);
    ASSERT_FALSE(arrow.IsFlying());
    ASSERT_TRUE(arrow.IsStuck());
    EXPECT_EQ(arrow.StuckIn(), &wall);
    EXPECT_EQ(arrow.GetGameObject().GetParent(), &wall);
    // Time to reach the near face: 20 / 30, about 0.67 s. The 1.5 s run above is well past it, so
    // the arrow has had time to strike and settle.
    const float t = 20 / speed;
    glm::vec3 tip = arrow.GetTransform().GetPosition();
    // The tolerance is far smaller than the distance flown in one step (0.6 units at 30 units/s
    // and 0.02 s), so the arrow has to stop at the point of contact and not at the end of the
    // step.
    EXPECT_NEAR(tip.z, 20, 1e-3f);
    EXPECT_NEAR(tip.y, 5 - 0.5f * arrow.gravity * t * t, 1e-3f);
    // Stuck means carried: the wall moves, the arrow goes with it and does not fly again.
    wall.GetTransform().SetPosition({2, 3, 20.25f});
    Seconds(0.5);
    EXPECT_NEAR(arrow.GetTransform().GetPosition().x, 2, 1e-4f);
    EXPECT_FALSE(arrow.IsFlying());
}

TEST_F(ArrowTest, ItDeliversAnArrowHitToWhatItStrikesOnce) {
    // The capsule's radius of 0.3 puts its near side at z = 11.7, which is where the hit point is
    // expected.
    Target foe = SpawnTarget("Foe", {0, 0, 12}, Team::Enemy);
    Arrow& arrow = Loose({0, 1.4f, 0}, {0, 0, 40}, 30);
    Seconds(1);
    ASSERT_EQ(foe.recorder->hits.size(), 1u);
    const HitInfo& hit = foe.recorder->hits[0];
    EXPECT_EQ(hit.source, HitSource::Arrow);
    EXPECT_FLOAT_EQ(hit.damage, 30);
    EXPECT_NEAR(hit.direction.z, 1, 0.01f);
    EXPECT_NEAR(hit.point.z, 12 - 0.3f, 0.01f);
    // Full health is 100 and nothing softens the blow: 100 - 30 = 70.
    EXPECT_FLOAT_EQ(foe.health->GetCurrentHealth(), 70);
    EXPECT_EQ(arrow.StuckIn(), foe.root);
}

TEST_F(ArrowTest, ARaisedShieldCatchesAnArrowFromTheFront) {
    // Turned by 180 degrees to face -Z, against an arrow that flies towards +Z.
    Fighter guard = SpawnFighter("Guard", {0, 0, 10}, 180, Team::Enemy);
    ControlIntent intent;
    intent.equipSlot = 1;
    intent.block = true;
    guard.control->Write(intent);
    // Time to draw the equipment and raise the shield. The block is a held control, so the one
    // write above keeps it up for the rest of the test.
    Seconds(1);
    ASSERT_TRUE(guard.melee->IsBlocking());
    Loose({0, 1.3f, 0}, {0, 0, 40}, 50);
    Seconds(1);
    ASSERT_EQ(guard.recorder->hits.size(), 1u);
    const float shield =
        world.GetAssets().Load<WeaponData>("data/weapons/shield.json")->blockDamageScale;
    // The arrow still counts as a hit when blocked; the shield only scales its damage. With a
    // scale of 0.2, for example, 100 - 50 * 0.2 would leave 90.
    EXPECT_FLOAT_EQ(guard.health->GetCurrentHealth(), 100 - 50 * shield);
}

TEST_F(ArrowTest, ItFliesThroughLevelTriggersButStrikesAHitZoneTrigger) {
    // The level trigger spans z = 4 to 6 across the arrow's path, and the head waits behind it at
    // z = 10. Both are triggers; the HitZone layer on the head is what tells them apart.
    engine::Object& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 1, 5});
    auto& volume = zone.AddComponent<engine::BoxCollider>();
    volume.size = {6, 4, 2};
    volume.isTrigger = true;
    auto& zoneHits = zone.AddComponent<HitRecorder>();
    engine::Object& head = world.CreateObject("Head");
    head.GetTransform().SetPosition({0, 1, 10});
    auto& sphere = head.AddComponent<engine::SphereCollider>();
    sphere.radius = 0.3f;
    sphere.isTrigger = true;
    sphere.layer = engine::Layers::HitZone;
    auto& headHits = head.AddComponent<HitRecorder>();
    Arrow& arrow = Loose({0, 1, 0}, {0, 0, 60});
    Seconds(1);
    EXPECT_TRUE(zoneHits.hits.empty());
    EXPECT_EQ(headHits.hits.size(), 1u);
    EXPECT_EQ(arrow.StuckIn(), &head);
}

TEST_F(ArrowTest, AMissedArrowIsGoneAfterItsLifetime) {
    // Launched from high up in a world without ground, so the lifetime ends the flight and not an
    // impact. The Ref turns false once its object is destroyed, which makes the last check
    // possible without touching a dead pointer.
    engine::Ref<engine::Object> arrow = &Loose({0, 500, 0}, {0, 0, 10}).GetGameObject();
    Seconds(arrow->GetComponent<Arrow>()->lifeTime + 0.5);
    EXPECT_FALSE(arrow);
}

class ShooterTest : public CombatWorldTest {
  protected:
    // Slot 6 is the bow. The archer is a member and therefore already spawned when this runs.
    ShooterTest() { Arm(archer, 6); }
    const WeaponData& BowData() {
        return *world.GetAssets().Load<WeaponData>("data/weapons/bow.json");
    }
    // Writes a single intent. Aim stays in force until the next write, while fire is a press that
    // one step uses up. A zero direction means that no aim was given.
    void Hold(bool aim, glm::vec3 direction = glm::vec3(0), bool fire = false) {
        ControlIntent intent;
        intent.aim = aim;
        intent.aimDirection = direction;
        intent.fire = fire;
        archer.control->Write(intent);
    }
    Fighter archer = SpawnFighter("Archer", {0, 0, 0}, 0, Team::Player);
};

TEST_F(ShooterTest, AFullDrawLoosesAlongTheAimOnFireAndNotBefore) {
    const glm::vec3 aim = glm::normalize(glm::vec3(1, 0.2f, 1));
    Hold(true, aim);
    Seconds(BowData().drawTime * 0.5);
    // Half drawn: the press is dropped, not saved up. Otherwise the arrow would leave by itself
    // during the wait below, and the count of exactly 1 at the end would fail.
    Hold(true, aim, true);
    Seconds(0.05);
    EXPECT_EQ(archer.shooter->ShotCount(), 0) << "fired before the bow was drawn";
    EXPECT_TRUE(archer.shooter->IsAiming());
    EXPECT_TRUE(archer.control->LastStepRequests().faceDirectionSet);
    Seconds(BowData().drawTime);
    EXPECT_TRUE(archer.shooter->IsDrawn());
    ASSERT_NE(archer.shooter->NockedArrow(), nullptr);
    EXPECT_EQ(archer.shooter->NockedArrow()->GetParent(),
              archer.items->AreaModel(ItemManager::kOffHandArea));
    Hold(true, aim, true);
    Seconds(0.05);
    ASSERT_EQ(archer.shooter->ShotCount(), 1);
    Arrow* arrow = archer.shooter->LastArrow();
    ASSERT_NE(arrow, nullptr);
    glm::vec3 v = arrow->Velocity();
    // The slack allows for gravity, which has already acted for up to 0.05 s of flight. The 0.99
    // below admits about 8 degrees between flight and aim.
    EXPECT_NEAR(glm::length(v), BowData().arrowSpeed, 1);
    EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.99f);
    EXPECT_TRUE(archer.animator->GetBool("aim"));
}

TEST_F(ShooterTest, LettingGoOfAFullDrawLoosesButAnEarlyLetGoDoesNot) {
    Hold(true);
    Seconds(BowData().drawTime * 0.5);
    // Aim is released at half draw, which lowers the bow and takes the nocked arrow away; after
    // the full draw further down, the same release is a shot.
    Hold(false);
    Seconds(0.1);
    EXPECT_EQ(archer.shooter->ShotCount(), 0);
    EXPECT_FALSE(archer.animator->GetBool("aim"));
    EXPECT_EQ(archer.shooter->NockedArrow(), nullptr);
    Hold(true);
    Seconds(BowData().drawTime + 0.1);
    Hold(false);
    Seconds(0.1);
    ASSERT_EQ(archer.shooter->ShotCount(), 1);
    // No aim direction given: straight ahead.
    EXPECT_GT(glm::normalize(archer.shooter->LastArrow()->Velocity()).z, 0.99f);
}

TEST_F(ShooterTest, AlwaysAimKeepsTheBowUpAndOnlyFireLoosesIt) {
    archer.shooter->alwaysAim = true;
    Seconds(BowData().drawTime + 0.1);
    EXPECT_TRUE(archer.shooter->IsDrawn());
    EXPECT_TRUE(archer.animator->GetBool("aim"));
    EXPECT_EQ(archer.shooter->ShotCount(), 0);
    // The intent itself does not aim; alwaysAim alone holds the bow up, so the fire press is
    // enough.
    Hold(false, glm::vec3(0), true);
    Seconds(0.05);
    EXPECT_EQ(archer.shooter->ShotCount(), 1);
    archer.shooter->alwaysAim = false;
    Seconds(0.1);
    EXPECT_FALSE(archer.shooter->IsAiming());
    EXPECT_EQ(archer.shooter->ShotCount(), 1);
}

TEST_F(ShooterTest, WithoutTheBowAimingDoesNothing) {
    // Slot 1 takes the bow out of the archer's hands.
    Arm(archer, 1);
    Hold(true, glm::vec3(0), true);
    Seconds(1.5);
    // Fire is pressed again after the wait, because the first press was used up by an early step
    // and would prove nothing about a long aim.
    Hold(true, glm::vec3(0), true);
    Seconds(0.1);
    EXPECT_FALSE(archer.shooter->IsAiming());
    EXPECT_EQ(archer.shooter->ShotCount(), 0);
}

TEST_F(ShooterTest, AnArrowPassesItsShooterAndStrikesTheFoeAhead) {
    Target foe = SpawnTarget("Foe", {0, 0, 10}, Team::Enemy);
    Hold(true);
    Seconds(BowData().drawTime + 0.1);
    Hold(true, glm::vec3(0), true);
    Seconds(1);
    // The arrow starts inside the archer's reach and has to leave its own shooter unhurt.
    EXPECT_TRUE(archer.recorder->hits.empty());
    ASSERT_EQ(foe.recorder->hits.size(), 1u);
    EXPECT_EQ(foe.recorder->hits[0].attacker, archer.root);
    EXPECT_FLOAT_EQ(foe.recorder->hits[0].damage, BowData().lightDamage);
}

}  // namespace
}  // namespace kits::test
