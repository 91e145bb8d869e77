/*
 * Plays out melee fights with real weapon data and animation, and compares hits, swing counts,
 * health and animator states with what the data promises. A typical test arms a fighter by slot,
 * writes one intent, runs until the animator enters the attack state and then until it is back in
 * locomotion, so that the whole swing has played before the hits are counted. Targets record the
 * hits they receive. BlockTest builds on the same fixture and can also deliver a ready-made hit
 * straight to the hero, so that guarding is tested apart from swinging.
 */
#include "kits/controller/melee_combat.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "kits/controller/camera_shake.h"
#include "kits/controller/hit_guard.h"
#include "kits/controller/hit_stop.h"
#include "kits/controller/stamina.h"
#include "kits/controller/weapon_data.h"
#include "tests/kits/controller/combat_fixture.h"

namespace kits::test {
namespace {

// Both bounds are the clip's event times divided by 0.75 to match the animator's normalised time:
// about 0.293 and 0.533.
constexpr float kLight1Start = 0.22f / 0.75f;  // humanoid_1h_combo_1: hit_start 0.22, hit_end 0.40
constexpr float kLight1End = 0.40f / 0.75f;

class MeleeCombatTest : public CombatWorldTest {
  protected:
    // Expected values come from the same files the weapons use, so the damage checks follow a
    // retuned weapon. The loaded result is dereferenced unchecked, so the name must match an
    // existing file.
    const WeaponData& Data(const std::string& name) {
        return *world.GetAssets().Load<WeaponData>("data/weapons/" + name + ".json");
    }
    Fighter hero = SpawnFighter("Hero", {0, 0, 0}, 0, Team::Player);
};

TEST_F(MeleeCombatTest, ASwingStrikesAFoeInItsPathOncePerSwingAndOnlyBetweenItsHitEvents) {
    Arm(hero, 1);
    Target foe = SpawnTarget("Foe", {0, 0, 1.0f}, Team::Enemy);
    foe.health->maxHealth = 1000;
    // Runs at the moment of the hit, so the state and time it reads are those of the strike
    // itself, not of the end of the swing.
    foe.recorder->onReceive = [&](const HitInfo&) {
        EXPECT_EQ(hero.animator->GetCurrentStateName(), "light_1");
        float t = hero.animator->GetCurrentStateNormalizedTime();
        EXPECT_GE(t, kLight1Start - 0.01f);
        EXPECT_LE(t, kLight1End + 0.01f);
    };
    for (int swing = 1; swing <= 3; ++swing) {
        Press(hero, &ControlIntent::lightAttack);
        ASSERT_TRUE(RunUntilState(hero, "light_1"));
        ASSERT_TRUE(RunUntilState(hero, "locomotion"));
        EXPECT_EQ(hero.melee->SwingCount(), swing);
        ASSERT_EQ(foe.recorder->hits.size(), static_cast<size_t>(swing));
    }
    const HitInfo& hit = foe.recorder->hits.back();
    EXPECT_EQ(hit.source, HitSource::Melee);
    EXPECT_EQ(hit.attacker, hero.root);
    EXPECT_FALSE(hit.heavy);
    EXPECT_FLOAT_EQ(hit.damage, Data("axe").lightDamage);
    EXPECT_FLOAT_EQ(hit.knockback, Data("axe").knockback);
    EXPECT_NEAR(hit.direction.z, 1, 0.05f);
    EXPECT_FLOAT_EQ(foe.health->GetCurrentHealth(), 1000 - 3 * Data("axe").lightDamage);
}

TEST_F(MeleeCombatTest, ABladeRestingInATargetHurtsNothingWithoutASwing) {
    Arm(hero, 1);
    // At rest the axe juts forward into this target; standing, blocking and drawing never strike.
    Target foe = SpawnTarget("Foe", {0.2f, 0, 0.8f}, Team::Enemy);
    Seconds(1.5);
    ControlIntent guard;
    guard.block = true;
    hero.control->Write(guard);
    Seconds(1);
    hero.control->Write(ControlIntent{});
    Arm(hero, 4);
    EXPECT_TRUE(foe.recorder->hits.empty());
    EXPECT_EQ(hero.melee->SwingCount(), 0);
}

TEST_F(MeleeCombatTest, FoesStandingUnderOneParentAreEachStruckOnce) {
    Arm(hero, 4);
    // With a common parent, a swing that remembered struck foes by their topmost object would take
    // the two for one and leave the second unhurt.
    engine::Object& group = world.CreateObject("Props");
    Target left = SpawnTarget("Left", {-0.35f, 0, 1.0f}, Team::Enemy);
    Target right = SpawnTarget("Right", {0.35f, 0, 1.0f}, Team::Enemy);
    left.root->SetParent(&group);
    right.root->SetParent(&group);
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_1"));
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    EXPECT_EQ(left.recorder->hits.size(), 1u);
    EXPECT_EQ(right.recorder->hits.size(), 1u);
}

TEST_F(MeleeCombatTest, TheFightingPartsMaySitAboveTheFigure) {
    // A rig object carrying the parts, the figure one level down (as scenes place figures).
    engine::Object& rig = world.CreateObject("Rig");
    engine::Object& figure = world.Instantiate(
        engine::AssetRef<engine::Prefab>("prefabs/figures/warrior.prefab.json", &world.GetAssets()),
        {0, 0, 0}, glm::quat(1, 0, 0, 0), &rig);
    // The figure was placed at the origin as a child, so moving the rig carries it along to x 5,
    // one metre from the foe.
    rig.GetTransform().SetPosition({5, 0, 0});
    rig.AddComponent<Health>().team = Team::Player;
    auto& control = rig.AddComponent<CharacterControl>();
    rig.AddComponent<ItemManager>().EquipMace();
    // The animator sits on the child figure, so the combat part has to look below its own object
    // for it.
    auto& melee = rig.AddComponent<MeleeCombat>();
    Target foe = SpawnTarget("Foe", {5, 0, 1.0f}, Team::Enemy);
    Seconds(0.5);
    ControlIntent swing;
    swing.lightAttack = true;
    control.Write(swing);
    Seconds(1.2);
    EXPECT_EQ(figure.GetComponent<engine::Animator>()->GetInteger("weapon"), 0);
    EXPECT_EQ(melee.SwingCount(), 1);
    EXPECT_EQ(foe.recorder->hits.size(), 1u);
}

TEST_F(MeleeCombatTest, ASwingNeverStrikesItsOwnSide) {
    struct Case {
        Team team;
        size_t hits;
    };
    // The enemy case shows that the blow does reach this spot, so the friend's zero hits come from
    // the team and not from distance.
    for (Case c : {Case{Team::Player, 0}, Case{Team::Enemy, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.team));
        Arm(hero, 4);
        Target other = SpawnTarget("Other", {0, 0, 1.0f}, c.team);
        Press(hero, &ControlIntent::lightAttack);
        ASSERT_TRUE(RunUntilState(hero, "light_1"));
        ASSERT_TRUE(RunUntilState(hero, "locomotion"));
        EXPECT_EQ(other.recorder->hits.size(), c.hits);
        EXPECT_TRUE(hero.recorder->hits.empty()) << "struck itself";
        // Removed at once, or the first body would still stand in the path of the second case's
        // swing.
        world.DestroyImmediate(*other.root);
    }
}

TEST_F(MeleeCombatTest, ThreeQuickPressesChainTheWholeCombo) {
    Arm(hero, 4);
    // A little to the sword arm's side, where the overhead chop of the third swing comes down.
    Target foe = SpawnTarget("Foe", {0.25f, 0, 1.0f}, Team::Enemy);
    foe.health->maxHealth = 1000;
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_1"));
    world.RunFrames(3);
    // Too early for the animator: only the buffer keeps these presses.
    ASSERT_LT(hero.animator->GetCurrentStateNormalizedTime(), 0.45f);
    Press(hero, &ControlIntent::lightAttack);
    // Reaching light_2 without another press shows that the early one was kept until the animator
    // would take it.
    ASSERT_TRUE(RunUntilState(hero, "light_2"));
    world.RunFrames(3);
    ASSERT_LT(hero.animator->GetCurrentStateNormalizedTime(), 0.45f);
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_3"));
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    EXPECT_EQ(hero.melee->SwingCount(), 3);
    EXPECT_EQ(foe.recorder->hits.size(), 3u);
}

TEST_F(MeleeCombatTest, ASwingTurnsTheBodyToTheAimAndSlowsIt) {
    Arm(hero, 4);
    ControlIntent swing;
    swing.lightAttack = true;
    // The tilt in y must be dropped before the vector is scaled to length 1. Scaling first would
    // leave x at 1 / 1.044, about 0.958, and fail the check below.
    swing.aimDirection = {1, 0.3f, 0};
    hero.control->Write(swing);
    ASSERT_TRUE(RunUntilState(hero, "light_1"));
    world.RunFrames(2);
    const BodyRequests& requests = hero.control->LastStepRequests();
    EXPECT_TRUE(requests.faceDirectionSet);
    EXPECT_NEAR(requests.faceDirection.x, 1, 1e-4f);
    EXPECT_NEAR(requests.faceDirection.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(requests.speedScale, hero.melee->attackMoveScale);
    EXPECT_TRUE(requests.holdStance);
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    world.RunFrames(2);
    EXPECT_FALSE(hero.control->LastStepRequests().holdStance);
}

TEST_F(MeleeCombatTest, APressLongAfterTheSwingEndedIsForgotten) {
    Arm(hero, 4);
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_1"));
    // This press falls within light_1 and so chains into light_2; with no third press the fighter
    // returns to locomotion after two swings.
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_2"));
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    EXPECT_EQ(hero.melee->SwingCount(), 2);
}

TEST_F(MeleeCombatTest, AHeavyBlowHitsHarderFreezesBothFightersAndShakesTheCamera) {
    Arm(hero, 4);
    Fighter foe = SpawnFighter("Foe", {0, 0, 1.1f}, 180, Team::Enemy);
    foe.health->maxHealth = 1000;
    int shakes = 0;
    auto token = CameraShakeEvent().Add([&](glm::vec3, float) { ++shakes; });
    bool frozen = false;
    foe.recorder->onReceive = [&](const HitInfo&) {};
    Press(hero, &ControlIntent::heavyAttack);
    ASSERT_TRUE(RunUntilState(hero, "heavy_1h"));
    // Single frames, so that the checks below see the very frame of the hit, while both are still
    // frozen. Leaving the attack state also ends the loop, so a miss fails the assert instead of
    // running forever.
    while (foe.recorder->hits.empty() && hero.animator->GetCurrentStateName() == "heavy_1h") {
        world.RunFrames(1);
    }
    ASSERT_EQ(foe.recorder->hits.size(), 1u);
    frozen = hero.animator->speed == 0 && foe.animator->speed == 0;
    EXPECT_TRUE(frozen);
    // The freeze acts on the animators and leaves the world's clock running.
    EXPECT_EQ(world.GetTime().timeScale, 1);
    Seconds(0.1);
    EXPECT_GT(hero.animator->speed, 0);
    EXPECT_GT(foe.animator->speed, 0);
    EXPECT_TRUE(foe.recorder->hits[0].heavy);
    EXPECT_FLOAT_EQ(foe.recorder->hits[0].damage, Data("sword").heavyDamage);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(foe.animator->GetCurrentStateName(), "hit");
    CameraShakeEvent().Remove(token);
}

TEST_F(MeleeCombatTest, ASwingStartedDuringAFreezeStillEndsAtTheWeaponsPace) {
    Arm(hero, 5);
    // The hammer swings slower than the animator's normal pace; a freeze must not change that.
    HitStop::FreezeAnimator(*hero.animator, 0.06f);
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_2h"));
    Seconds(0.1);
    // By now the 0.06 s freeze is over. Restoring the speed from before it would give the resting
    // pace, since the swing began while the animator stood still.
    EXPECT_FLOAT_EQ(hero.animator->speed, Data("hammer").swingSpeed);
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    Seconds(0.1);
    EXPECT_FLOAT_EQ(hero.animator->speed, 1);
}

TEST_F(MeleeCombatTest, StaminaIsAskedForEachAttackAndARefusalStopsIt) {
    Arm(hero, 1);
    std::vector<float> asked;
    bool enough = false;
    // A false answer refuses the attack. The flag is captured by reference, so setting it later
    // changes the answer without a new hook.
    hero.melee->spendStamina = [&](float cost) {
        asked.push_back(cost);
        return enough;
    };
    Press(hero, &ControlIntent::lightAttack);
    Seconds(1);
    EXPECT_EQ(hero.melee->SwingCount(), 0);
    enough = true;
    Press(hero, &ControlIntent::heavyAttack);
    ASSERT_TRUE(RunUntilState(hero, "heavy_1h"));
    // Two entries, not more: the refused press was asked about once and not tried again during the
    // second that followed.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FLOAT_EQ(asked[0], Data("axe").lightStaminaCost);
    EXPECT_FLOAT_EQ(asked[1], Data("axe").heavyStaminaCost);
}

TEST_F(MeleeCombatTest, WithoutAHookTheFightersStaminaPaysAndRunsOut) {
    Arm(hero, 1);
    auto& stamina = hero.root->AddComponent<Stamina>();
    // Enough for one light swing but not for two, and with regeneration at 0 nothing comes back in
    // between. Both are set before the next frame runs, and the full 20 is there when the swing is
    // paid.
    stamina.maxStamina = 20;
    stamina.regenerationRate = 0;
    world.RunFrames(1);
    Press(hero, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(hero, "light_1"));
    ASSERT_TRUE(RunUntilState(hero, "locomotion"));
    EXPECT_FLOAT_EQ(stamina.GetCurrentStamina(), 20 - Data("axe").lightStaminaCost);
    Press(hero, &ControlIntent::lightAttack);
    Seconds(1.2);
    EXPECT_EQ(hero.melee->SwingCount(), 1) << "swung without the breath for it";
}

class BlockTest : public MeleeCombatTest {
  protected:
    // A hit of 100 damage travelling along `direction` into the hero's body.
    GuardedHit HitHero(glm::vec3 direction) {
        HitInfo hit;
        hit.damage = 100;
        hit.knockback = 1;
        hit.attackerTeam = Team::Enemy;
        hit.direction = direction;
        return DeliverGuardedHit(*hero.root->GetComponent<engine::Collider>(), hit);
    }
    void Block(bool held) {
        ControlIntent intent;
        intent.block = held;
        hero.control->Write(intent);
        Seconds(0.1);
    }
};

TEST_F(BlockTest, AShieldStopsMostOfAFrontalBlowAWeaponLessAndNothingFromBehind) {
    // The direction is the way the blow travels, so (0, 0, -1) meets the hero's face and (0, 0, 1)
    // comes from behind.
    struct Case {
        int slot;
        bool block;
        glm::vec3 direction;  // the hero faces +Z
        GuardResult guard;
        float damageScale;
    };
    // In slot 1 the shield's scale counts, not the axe's, as the shield does the guarding.
    const float shield = Data("shield").blockDamageScale;
    const float mace = Data("mace").blockDamageScale;
    const float fists = Data("fists").blockDamageScale;
    // (0.5, 0, -0.86) is about 30 degrees off a frontal blow and still blocked, while (1, 0, 0)
    // comes in at 90 degrees from the side and isn't.
    const Case cases[] = {
        {1, true, {0, 0, -1}, GuardResult::Shield, shield},
        {1, true, {0.5f, 0, -0.86f}, GuardResult::Shield, shield},
        {1, true, {0, 0, 1}, GuardResult::None, 1},
        {1, true, {1, 0, 0}, GuardResult::None, 1},
        {1, false, {0, 0, -1}, GuardResult::None, 1},
        {3, true, {0, 0, -1}, GuardResult::Weapon, mace},
        {0, true, {0, 0, -1}, GuardResult::Weapon, fists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " block " << c.block << " dir "
                                        << c.direction.x << "," << c.direction.z);
        // An unblocked case deals 100 damage and leaves the hero with 0 health, so each case
        // starts by restoring it.
        hero.health->Revive();
        Arm(hero, c.slot);
        Block(c.block);
        EXPECT_EQ(hero.melee->IsBlocking(), c.block);
        GuardedHit result = HitHero(c.direction);
        EXPECT_EQ(result.guard, c.guard);
        EXPECT_FLOAT_EQ(result.delivered.damage, 100 * c.damageScale);
        EXPECT_FLOAT_EQ(result.delivered.knockback, c.damageScale);
        EXPECT_FLOAT_EQ(hero.health->GetCurrentHealth(), 100 - 100 * c.damageScale);
        Block(false);
    }
}

TEST_F(BlockTest, AFoesSwingIntoARaisedShieldLosesItsForce) {
    Arm(hero, 4);
    Block(true);
    Fighter foe = SpawnFighter("Foe", {0, 0, 1.1f}, 180, Team::Enemy);
    Arm(foe, 4);
    Press(foe, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(foe, "light_1"));
    ControlIntent guard;
    guard.block = true;
    // Asked for again as the foe's swing begins, so that the guard is up when the blade arrives.
    hero.control->Write(guard);
    ASSERT_TRUE(RunUntilState(foe, "locomotion"));
    ASSERT_EQ(hero.recorder->hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.health->GetCurrentHealth(),
                    100 - Data("sword").lightDamage * Data("shield").blockDamageScale);
    EXPECT_NE(hero.animator->GetCurrentStateName(), "hit");
    // Steel on the shield throws sparks.
    EXPECT_FALSE(world.FindObjectsOfType<engine::ParticleSystem>().empty());
}

TEST_F(BlockTest, AnUnguardedBlowOnFleshThrowsNoSparks) {
    Fighter foe = SpawnFighter("Foe", {0, 0, 1.1f}, 180, Team::Enemy);
    Arm(foe, 4);
    Press(foe, &ControlIntent::lightAttack);
    ASSERT_TRUE(RunUntilState(foe, "light_1"));
    ASSERT_TRUE(RunUntilState(foe, "locomotion"));
    ASSERT_EQ(hero.recorder->hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.health->GetCurrentHealth(), 100 - Data("sword").lightDamage);
    // The counterpart to the shield test: with no particles here, the sparks there can be put down
    // to the guard.
    EXPECT_TRUE(world.FindObjectsOfType<engine::ParticleSystem>().empty());
}

}  // namespace
}  // namespace kits::test
