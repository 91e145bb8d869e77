/*
 * Puts AI fighters into small fights and checks what they ask of their bodies: chasing, swinging
 * in turn, blocking, fleeing, shooting and letting go at death. The AI's intent goes through
 * CharacterControl to StandInBody, which moves the object and counts the presses, and the new
 * positions feed the next decision. The blocking test builds its own worlds; the others share the
 * fixture's setup. Turns to attack are kept by one AttackCoordinator per world, so the tests ask
 * it who holds one. A second is 60 steps, and the time limits are upper bounds rather than exact
 * timings.
 */
#include <gtest/gtest.h>

#include <set>

#include "kits/controller/ai/ai_fighter.h"
#include "kits/controller/ai/attack_coordinator.h"
#include "tests/kits/controller/ai/ai_test_world.h"

namespace kits {
namespace {

using ai_test::AIWorld;
using ai_test::StandInBody;

// The foe starts 12 m straight ahead on +Z, so the approach can be checked before any swing is
// possible. A sprinting StandInBody covers 6 m/s, which leaves ample room in the five-second
// limit.
TEST_F(AIWorld, ChasesAFoeItSeesAndAttacksOnceWithinReach) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    engine::Object& player = Player({0, 0, 12});
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetState() == AIState::Chase; }));
    // The intent's move is a ground vector: its x is world X and its y is world Z, as StandInBody
    // applies it. A value near 1 therefore means running along +Z.
    EXPECT_GT(ai.LastIntent().move.y, 0.9f);
    EXPECT_TRUE(ai.LastIntent().sprint) << "sprints while far off";
    EXPECT_EQ(BodyOf(ai).lightPresses + BodyOf(ai).heavyPresses, 0) << "no swings out of reach";

    ASSERT_TRUE(RunUntil(5, [&] { return ai.GetState() == AIState::Attack; }));
    // The Attack state may begin while the fighter is still closing in from the circling ring, so
    // the bound here is looser than weapon reach. Only after four more seconds must it stand
    // within attackRange.
    EXPECT_LE(Apart(ai.GetGameObject(), player), ai.circleDistance + 1.5f);
    world.RunSeconds(4);
    EXPECT_LE(Apart(ai.GetGameObject(), player), ai.attackRange);
    EXPECT_GE(BodyOf(ai).lightPresses + BodyOf(ai).heavyPresses, 2) << "keeps swinging";
    EXPECT_GT(ai.LastIntent().aimDirection.z, 0.9f) << "faces the foe while it fights";
}

// An equipSlot of -1 in the intent means no request. The weapon request has to appear in exactly
// one fixed step, since repeating it would ask the body to equip again and again.
TEST_F(AIWorld, DrawsItsWeaponOnceAsItFirstGoesIntoAFight) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    ai.weaponSlot = 3;
    auto& control = *ai.GetComponent<CharacterControl>();
    world.RunSeconds(0.5);
    EXPECT_EQ(control.LastStepIntent().equipSlot, -1) << "sheathed while nobody is about";
    engine::Object& player = Player({0, 0, 6});
    int draws = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // A frame may pass without a fixed step, and LastStepIntent then still holds the previous
        // one. Comparing the step count keeps one draw request from being counted twice.
        uint64_t steps = world.FixedStepCount();
        world.Step();
        int8_t slot = control.LastStepIntent().equipSlot;
        if (world.FixedStepCount() != steps && slot != -1) {
            EXPECT_EQ(slot, 3);
            ++draws;
        }
    }
    EXPECT_EQ(ai.GetTarget(), &player);
    EXPECT_EQ(draws, 1);
}

// Facing is a separate request to the body, apart from the intent's aimDirection. The flag
// faceDirectionSet must stay false without a foe, or an idle body would be turned toward a
// meaningless direction.
TEST_F(AIWorld, WhileItFightsItAsksTheBodyToFaceItsFoe) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    auto& control = *ai.GetComponent<CharacterControl>();
    world.RunSeconds(0.3);
    EXPECT_FALSE(control.LastStepRequests().faceDirectionSet) << "nothing to face yet";
    Player({2, 0, 2});
    ASSERT_TRUE(RunUntil(2, [&] { return ai.GetState() == AIState::Attack; }));
    world.RunSeconds(0.1);
    const BodyRequests& requests = control.LastStepRequests();
    ASSERT_TRUE(requests.faceDirectionSet);
    // The direction is worked out from where the fighter stands now, because it has moved since
    // the start. Height is dropped and the vector normalised again, so the dot product is a pure
    // cosine; 0.95 allows about 18 degrees of error.
    glm::vec3 toPlayer = glm::normalize(glm::vec3(2, 0, 2) - ai.GetTransform().GetPosition());
    toPlayer.y = 0;
    EXPECT_GT(glm::dot(requests.faceDirection, glm::normalize(toPlayer)), 0.95f);
}

TEST_F(AIWorld, TheChaseFollowsTheNavigationMeshRoundAWall) {
    engine::InstallNavigationModule(world);
    Floor(30);
    Wall({0, 0, 0}, {12, 3, 0.5f});
    // The mesh is built from the colliders present at this moment, so the floor and wall have to
    // be placed first.
    engine::NavigationSystem::BuildNow(world);
    AIFighter& ai = Fighter("Raider", {0, 0, -4});
    ai.sightBlockMask = 0;  // knows where the player is through the wall
    engine::Object& player = Player({0, 0, 4});
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetState() == AIState::Chase; }));
    // Fighter and player both stand at x = 0, so a straight line would give a sideways move of
    // zero. A large x shows the steering comes from the path, round a wall that reaches from x =
    // -6 to x = 6.
    EXPECT_GT(std::abs(ai.LastIntent().move.x), 0.5f) << "heads for an end of the wall";
    ASSERT_TRUE(RunUntil(10, [&] { return Apart(ai.GetGameObject(), player) <= ai.attackRange; }))
        << "a straight walk would stay stuck against the wall";
}

// With a gap of 0.3 s the three presses fall at about 0, 0.3 and 0.6 s, so all are in by 0.75 s.
// The count must still be three at 1.75 s and reach four by 3.25 s, which brackets the two-second
// interval.
TEST_F(AIWorld, AttacksComeInCombosSpacedByTheDifficultysRate) {
    AIDifficulty tuning;
    tuning.comboLength = 3;
    tuning.comboGap = 0.3f;
    tuning.attackInterval = 2;
    // Heavy attacks and blocks are chosen by chance. Setting both to zero leaves light presses as
    // the only outcome, so they can be counted exactly.
    tuning.heavyAttackChance = 0;
    tuning.blockChance = 0;
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    // The asset holds its own copy of the tuning, made here. Changing the local struct afterwards
    // would not reach the fighter.
    ai.difficulty = engine::AssetRef<AIDifficulty>(std::make_shared<AIDifficulty>(tuning));
    Player({0, 0, 1.2f});
    ASSERT_TRUE(RunUntil(2, [&] { return BodyOf(ai).lightPresses == 1; }));
    world.RunSeconds(0.75);
    EXPECT_EQ(BodyOf(ai).lightPresses, 3) << "the rest of the combo follows quickly";
    world.RunSeconds(1.0);
    EXPECT_EQ(BodyOf(ai).lightPresses, 3) << "then a pause";
    world.RunSeconds(1.5);
    EXPECT_GE(BodyOf(ai).lightPresses, 4) << "and the next combo";
}

TEST_F(AIWorld, RaisesItsShieldAgainstASwingOnlyAsOftenAsItsBlockChanceSays) {
    // Chances of 0 and 1 are the two values whose outcome does not hang on a random draw. Each
    // gets a fresh world, so no target, timer or turn carries over from the first pass.
    for (float chance : {0.0f, 1.0f}) {
        engine::World fresh;
        fresh.AddSystem<engine::PhysicsSystem>();
        AIDifficulty tuning;
        tuning.blockChance = chance;
        tuning.reactionTime = 0.1f;
        tuning.attackInterval = 100;  // keeps its own swings out of the way
        engine::Object& raider = fresh.CreateObject("Raider");
        raider.AddComponent<CharacterControl>();
        raider.AddComponent<Health>();
        AIFighter& ai = raider.AddComponent<AIFighter>();
        ai.difficulty = engine::AssetRef<AIDifficulty>(std::make_shared<AIDifficulty>(tuning));
        engine::Object& player = fresh.CreateObject("Player");
        player.GetTransform().SetPosition({0, 0, 1.5f});
        auto& control = player.AddComponent<CharacterControl>();
        player.AddComponent<Health>().team = Team::Player;
        // One second lets the fighter pick its target before the first swing, so that every swing
        // comes from a foe it already watches.
        fresh.RunSeconds(1);
        ASSERT_EQ(ai.GetTarget(), &player);

        bool blocked = false;
        for (int swing = 0; swing < 5; ++swing) {
            ControlIntent attack;
            attack.lightAttack = true;
            control.Write(attack);
            // Forty frames are about 0.67 s, well beyond the 0.1 s reaction time, so a block
            // answering this swing shows up before the next swing is written.
            for (int frame = 0; frame < 40; ++frame) {
                fresh.Step();
                // The block may be held for only part of the window, so it is latched rather than
                // read once at the end.
                blocked = blocked || ai.LastIntent().block;
            }
        }
        EXPECT_EQ(blocked, chance > 0) << "block chance " << chance;
    }
}

TEST_F(AIWorld, FleesFromItsFoeAtLowHealthAndStopsOnceFarEnough) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    ai.fleeHealthFraction = 0.25f;
    ai.fleeDistance = 8;
    engine::Object& player = Player({0, 0, 2});
    ASSERT_TRUE(RunUntil(2, [&] { return ai.GetState() == AIState::Attack; }));

    Health& health = *ai.GetComponent<Health>();
    // A tenth of full health is clearly below the 0.25 threshold set above, so rounding cannot
    // decide the case.
    health.SetCurrentHealth(health.maxHealth * 0.1f);
    world.RunSeconds(0.1);
    EXPECT_EQ(ai.GetState(), AIState::Flee);
    EXPECT_LT(ai.LastIntent().move.y, -0.9f) << "runs away from the player";
    EXPECT_TRUE(ai.LastIntent().sprint);
    // A fleeing fighter that kept its turn would hold one of the limited attack places and keep
    // its allies waiting.
    EXPECT_FALSE(AttackCoordinator::For(world).HoldsToken(ai)) << "gives up its turn to attack";

    ASSERT_TRUE(RunUntil(4, [&] { return Apart(ai.GetGameObject(), player) >= 8; }));
    world.RunSeconds(0.2);
    // Reaching fleeDistance ends the running but not the state. Flee lasts while health is low,
    // and only the move drops to zero; healing is what sends the fighter back to Chase.
    EXPECT_EQ(ai.GetState(), AIState::Flee);
    EXPECT_EQ(ai.LastIntent().move, glm::vec2(0)) << "far enough: holds its ground";

    health.SetCurrentHealth(static_cast<float>(health.maxHealth));
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetState() == AIState::Chase; }))
        << "healed, it comes back for more";
}

// Runs 1200 steps, or 20 s, and checks the limit after each one, because a breach might last a
// single frame. The final checks make sure the test is not passed by idleness: the limit was
// reached, somebody circled and all three swung.
TEST_F(AIWorld, ThreeEnemiesTakeTurnsAndNeverMoreThanTwoAttackAtOnce) {
    engine::Object& player = Player({0, 0, 0});
    AIFighter* raiders[] = {&Fighter("A", {0, 0, 6}, Team::Enemy, {0, 0, -1}),
                            &Fighter("B", {5, 0, 3}, Team::Enemy, {-1, 0, 0}),
                            &Fighter("C", {-5, 0, 3}, Team::Enemy, {1, 0, 0})};
    AttackCoordinator& coordinator = AttackCoordinator::For(world);
    ASSERT_EQ(coordinator.maxAttackersPerTarget, 2);
    std::set<AIFighter*> hadATurn;
    int mostAtOnce = 0;
    bool someoneCircled = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        int presses[3];
        // Presses only ever count up, so a snapshot before the step and a comparison after it
        // reveal who swung in this very step.
        for (int i = 0; i < 3; ++i) presses[i] = BodyOf(*raiders[i]).lightPresses;
        world.Step();
        int attacking = 0;
        for (int i = 0; i < 3; ++i) {
            AIFighter* ai = raiders[i];
            bool swung = BodyOf(*ai).lightPresses != presses[i];
            if (ai->GetState() == AIState::Attack) ++attacking;
            if (ai->GetState() == AIState::Circle) someoneCircled = true;
            if (swung) {
                EXPECT_TRUE(coordinator.HoldsToken(*ai))
                    << "a swing without a turn, frame " << frame;
                hadATurn.insert(ai);
            }
        }
        mostAtOnce = std::max(mostAtOnce, attacking);
        ASSERT_LE(coordinator.AttackersOf(player), 2);
    }
    EXPECT_EQ(mostAtOnce, 2);
    EXPECT_TRUE(someoneCircled) << "the one without a turn circles";
    EXPECT_EQ(hadATurn.size(), 3u) << "turns pass round";
}

TEST_F(AIWorld, CompanionsFightTheEnemiesAndNeverTurnOnThePlayersSide) {
    engine::Object& player = Player({0, 0, 0});
    AIFighter& companion = Fighter("Companion", {1.5f, 0, 0}, Team::Player);
    AIFighter& other = Fighter("Squire", {-1.5f, 0, 0}, Team::Player);
    AIFighter& enemy = Fighter("Raider", {0, 0, 9}, Team::Enemy, {0, 0, -1});
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Step();
        // Targets are checked after every step, since a wrong choice could be corrected a moment
        // later and be missed at the end. The failure message may use the target's name because a
        // null target passes the check.
        for (AIFighter* ally : {&companion, &other}) {
            engine::Object* target = ally->GetTarget();
            ASSERT_TRUE(target == nullptr || target == &enemy.GetGameObject())
                << ally->GetGameObject().GetName() << " targets " << target->GetName();
        }
        engine::Object* foe = enemy.GetTarget();
        ASSERT_TRUE(foe == nullptr || foe == &player || foe == &companion.GetGameObject() ||
                    foe == &other.GetGameObject());
    }
    EXPECT_EQ(companion.GetTarget(), &enemy.GetGameObject());
    EXPECT_GT(BodyOf(companion).lightPresses + BodyOf(companion).heavyPresses, 0);
}

TEST_F(AIWorld, ACompanionWithNoFoeAboutKeepsNearItsLeader) {
    engine::Object& player = Player({0, 0, 0});
    AIFighter& companion = Fighter("Companion", {2, 0, 0}, Team::Player);
    world.RunSeconds(0.5);
    EXPECT_EQ(companion.GetState(), AIState::Idle) << "close enough already";
    // Moving the leader 15 m off at one stroke breaks the idle state. The companion has to cross
    // most of that distance, then settle within followDistance, with 0.3 m allowed for stopping.
    player.GetTransform().SetPosition({0, 0, 15});
    ASSERT_TRUE(RunUntil(1, [&] { return companion.GetState() == AIState::Follow; }));
    ASSERT_TRUE(RunUntil(8, [&] { return companion.GetState() == AIState::Idle; }));
    EXPECT_LE(Apart(companion.GetGameObject(), player), companion.followDistance + 0.3f);
}

TEST_F(AIWorld, TheNearestFoeIsChosenAndOneThatStrikesCountsAsNearer) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    ai.threatBonus = 6;
    engine::Object& near = Player({0, 0, 5});
    // This body is on the player's team but lacks the "Player" tag, so it counts as a foe by team
    // alone. It stands about 8.25 m away against 5 m for the other; the gap of 3.25 m is smaller
    // than the threat bonus of 6, so a strike can reverse the choice.
    engine::Object& farther = Body("Companion", {2, 0, 8}, Team::Player);
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetTarget() != nullptr; }));
    EXPECT_EQ(ai.GetTarget(), &near);

    HitInfo hit;
    hit.attacker = &farther;
    hit.attackerTeam = Team::Player;
    hit.damage = 5;
    ai.GetComponent<Health>()->ReceiveHit(hit);
    ASSERT_TRUE(RunUntil(0.5, [&] { return ai.GetTarget() == &farther; }))
        << "turns on the one hitting it";
}

TEST_F(AIWorld, AnArcherKeepsItsDistanceDrawsAndShoots) {
    AIFighter& archer = Fighter("Archer", {0, 0, 0});
    archer.archer = true;
    archer.shootRange = 12;
    archer.drawTime = 0.8f;
    // The player stands 2.5 m beyond shootRange, so the archer must first walk closer. It should
    // stop near 12 m and not run in as a melee fighter would, hence the lower bound of 8 m.
    engine::Object& player = Player({0, 0, 14.5f});
    ASSERT_TRUE(RunUntil(1, [&] { return archer.GetState() == AIState::Chase; }));
    ASSERT_TRUE(RunUntil(5, [&] { return archer.GetState() == AIState::Attack; }));
    EXPECT_LE(Apart(archer.GetGameObject(), player), 12.5f);
    EXPECT_GT(Apart(archer.GetGameObject(), player), 8.0f) << "stays at range";
    EXPECT_TRUE(archer.LastIntent().aim);
    EXPECT_GT(archer.LastIntent().aimDirection.z, 0.9f);
    ASSERT_TRUE(RunUntil(3, [&] { return BodyOf(archer).firePresses > 0; }));
    EXPECT_EQ(BodyOf(archer).lightPresses, 0);
}

TEST_F(AIWorld, ADeadFighterLetsGoOfEverything) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    Player({0, 0, 1.5f});
    ASSERT_TRUE(RunUntil(2, [&] { return ai.GetState() == AIState::Attack; }));
    ai.GetComponent<Health>()->TakeDamage(1000);
    // The AI gets a few steps to notice the death. The presses are counted only after that, so a
    // swing already under way is not held against it.
    world.RunSeconds(0.2);
    EXPECT_EQ(ai.GetState(), AIState::Dead);
    EXPECT_EQ(ai.GetTarget(), nullptr);
    EXPECT_FALSE(AttackCoordinator::For(world).HoldsToken(ai));
    int presses = BodyOf(ai).lightPresses + BodyOf(ai).heavyPresses;
    world.RunSeconds(2);
    EXPECT_EQ(BodyOf(ai).lightPresses + BodyOf(ai).heavyPresses, presses);
}

}  // namespace
}  // namespace kits
