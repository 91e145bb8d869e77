/*
 * Checks how an AI fighter notices, remembers and loses a foe, and what it does when there is
 * none. Bodies and walls are placed around a fighter, the world is stepped, and the target and
 * state are read back. Sight, hearing and closeness can each give a target; a blow or a wake-up
 * call gives one directly, without waiting for a step. Losing it leads through Search back to the
 * post. The remaining tests cover patrols, settings written by field name, missing components and
 * removal of the AI.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_info.h"
#include "kits/controller/ai/ai_fighter.h"
#include "tests/kits/controller/ai/ai_test_world.h"

namespace kits {
namespace {

using ai_test::AIWorld;

// One row of the senses table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct SightCase {
    const char* name;
    glm::vec3 player;  // the fighter stands at the origin facing +Z
    bool sprinting;
    bool noticed;
};

class AISightTest : public AIWorld, public ::testing::WithParamInterface<SightCase> {};

TEST_P(AISightTest, NoticesTheFoeOnlyWhereItsSensesReach) {
    const SightCase& c = GetParam();
    AIFighter& ai = Fighter("Guard", {0, 0, 0});
    // The angle is the full width, so 60 degrees lie on each side of +Z. A player at (5, 4) is
    // about 51 degrees off and seen; one at (6, 1) is about 81 degrees off and missed, being also
    // beyond the 3 m at which direction stops mattering.
    ai.fieldOfView = 120;
    ai.maxDetectDistance = 15;
    ai.minDetectDistance = 3;
    ai.hearingDistance = 8;
    engine::Object& player = Player(c.player);
    if (c.sprinting) {
        ControlIntent run;
        run.move = {1, 0};
        run.sprint = true;
        player.GetComponent<CharacterControl>()->Write(run);
        // With the body kept in place, the distance given in the table stays true for the whole
        // run, while the intent still says it sprints.
        player.GetComponent<ai_test::StandInBody>()->speed = 0;  // runs on the spot
    }
    world.RunSeconds(0.5);
    EXPECT_EQ(ai.GetTarget() != nullptr, c.noticed);
    if (c.noticed) {
        EXPECT_EQ(ai.GetTarget(), &player);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Senses, AISightTest,
    ::testing::Values(SightCase{"AheadInRange", {0, 0, 10}, false, true},
                      SightCase{"AheadBeyondMaxDistance", {0, 0, 18}, false, false},
                      SightCase{"JustInsideTheFieldOfView", {5, 0, 4}, false, true},
                      SightCase{"BesideBeyondTheFieldOfView", {6, 0, 1}, false, false},
                      SightCase{"BehindFarOff", {0, 0, -6}, false, false},
                      SightCase{"BehindWithinMinDistance", {0, 0, -2.5f}, false, true},
                      SightCase{"BehindButSprintingWithinEarshot", {0, 0, -6}, true, true},
                      SightCase{"BehindSprintingOutOfEarshot", {0, 0, -10}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIWorld, AWallBetweenHidesTheFoeEvenAtArmsLength) {
    AIFighter& ai = Fighter("Guard", {0, 0, 0});
    Wall({0, 0, 1}, {6, 3, 0.3f});
    engine::Object& player = Player({0, 0, 2});
    world.RunSeconds(0.5);
    EXPECT_FALSE(ai.CanSee(player));
    EXPECT_EQ(ai.GetTarget(), nullptr);
    // Walls only block what is on the sight mask.
    ai.sightBlockMask = engine::LayerBit(engine::Layers::Trigger);
    // The wall is on the environment layer, which the new mask leaves out. CanSee works its answer
    // out when called, so no step is needed after the change.
    EXPECT_TRUE(ai.CanSee(player));
}

// The wall's near face is at x = 9, between the player's first place at 7 and its second at 12.
// Target, last known position and state are checked in turn, because each is given up at a
// different moment.
TEST_F(AIWorld, ASeenFoeIsChasedAndLostBehindAWallThenSearchedForAndGivenUp) {
    AIFighter& ai = Fighter("Guard", {0, 0, 0}, Team::Enemy, {1, 0, 0});
    ai.loseSightTime = 1;
    ai.searchTime = 1;
    // A long wall across the chase, the player before it.
    Wall({9.2f, 0, 0}, {0.4f, 3, 30});
    engine::Object& player = Player({7, 0, 0});
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetState() == AIState::Chase; }));
    EXPECT_GT(ai.LastIntent().move.x, 0.5f) << "runs at the player";

    // The player slips round behind the wall.
    player.GetTransform().SetPosition({12, 0, 0});
    // This is shorter than the loseSightTime of 1 s, so sight is already gone while the target
    // must still be held.
    world.RunSeconds(0.3);
    EXPECT_FALSE(ai.TargetInSight());
    EXPECT_EQ(ai.GetTarget(), &player) << "still hunting until the sight time runs out";
    ASSERT_TRUE(RunUntil(2, [&] { return ai.GetTarget() == nullptr; }));
    EXPECT_EQ(ai.GetState(), AIState::Search);
    // The position must stay at the last sighting. If it followed the hidden player to x = 12, the
    // search would give the AI knowledge it cannot have.
    EXPECT_NEAR(ai.LastKnownPosition().x, 7, 0.01f) << "remembers where it last saw it";

    ASSERT_TRUE(RunUntil(6, [&] { return ai.GetState() == AIState::Idle; }))
        << "gives up and walks back to its post";
    EXPECT_LT(glm::length(ai.GetTransform().GetPosition()), 0.6f);
}

TEST_F(AIWorld, AFoeFartherThanTheLosingDistanceIsDroppedAtOnce) {
    AIFighter& ai = Fighter("Guard", {0, 0, 0});
    ai.distanceToLostTarget = 12;
    engine::Object& player = Player({0, 0, 8});
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetTarget() == &player; }));
    // At 30 m the player is far beyond the 12 m limit even after the fighter's short run toward
    // it. Distance alone ends the hunt here, and the fighter goes on to search.
    player.GetTransform().SetPosition({0, 0, 30});
    world.RunSeconds(0.3);
    EXPECT_EQ(ai.GetTarget(), nullptr);
    EXPECT_EQ(ai.GetState(), AIState::Search);
}

TEST_F(AIWorld, AHiddenEnemyIgnoresTheFoeUntilWokenOrGivenItsDetectionBack) {
    AIFighter& ai = Fighter("Sleeper", {0, 0, 0});
    // What a stealth zone leaves on a hidden enemy: next to blind.
    ai.fieldOfView = 10;
    ai.maxDetectDistance = 1;
    ai.minDetectDistance = 0.5f;
    ai.hearingDistance = 0;
    engine::Object& player = Player({0, 0, -5});
    world.RunSeconds(1);
    EXPECT_EQ(ai.GetTarget(), nullptr);

    ai.WakeUp();
    // WakeUp sets the target and the Alert state before it returns, so both are checked without a
    // step. The fighter turns to its foe during Alert and starts the chase only after its reaction
    // time.
    EXPECT_EQ(ai.GetTarget(), &player);
    EXPECT_EQ(ai.GetState(), AIState::Alert);
    world.RunSeconds(0.2);
    EXPECT_LT(ai.LastIntent().aimDirection.z, -0.9f) << "turns to face the foe";
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetState() == AIState::Chase; }))
        << "acts once its reaction time has passed";
}

TEST_F(AIWorld, TheStealthZonesDetectionSettingsAreWrittenByTheirNames) {
    AIFighter& ai = Fighter("Sleeper", {0, 0, 0});
    ai.fieldOfView = 10;
    ai.maxDetectDistance = 1;
    ai.minDetectDistance = 0.5f;
    ai.distanceToLostTarget = 2;
    const engine::TypeInfo& type = ai.GetType();
    const std::pair<const char*, const char*> settings[] = {{"fieldOfView", "95"},
                                                            {"maxDetectDistance", "5"},
                                                            {"minDetectDistance", "3.5"},
                                                            {"distanceToLostTarget", "5"}};
    for (const auto& [name, value] : settings) {
        // The fields are found by text, so renaming one in AIFighter would compile but break any
        // data that sets it by name. This lookup turns such a rename into a test failure.
        const engine::FieldInfo* field = type.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        std::string error;
        ASSERT_TRUE(field->setText(static_cast<engine::Component*>(&ai), value, nullptr, &error))
            << name << ": " << error;
    }
    EXPECT_FLOAT_EQ(ai.fieldOfView, 95);
    EXPECT_FLOAT_EQ(ai.maxDetectDistance, 5);
    EXPECT_FLOAT_EQ(ai.minDetectDistance, 3.5f);
    EXPECT_FLOAT_EQ(ai.distanceToLostTarget, 5);

    // At 4.5 m the player is beyond both the old maximum of 1 m and the new close range of 3.5 m.
    // It can be noticed by sight only through the new maximum of 5 m.
    engine::Object& player = Player({0, 0, 4.5f});
    ASSERT_TRUE(RunUntil(1, [&] { return ai.GetTarget() == &player; }))
        << "sees with the values the zone gave";
}

TEST_F(AIWorld, ABlowWakesTheStruckAndEveryAllyWithinEarshot) {
    AIFighter& struck = Fighter("Struck", {0, 0, 0});
    AIFighter& near = Fighter("Near", {3, 0, 0});
    AIFighter& far = Fighter("Far", {40, 0, 0});
    // Hearing is switched off so that the blow is the one thing that can wake them. The ally 3 m
    // away still has to respond, which shows that the alarm does not depend on this field.
    for (AIFighter* ai : {&struck, &near, &far}) ai->hearingDistance = 0;
    engine::Object& player = Player({0, 0, -4});  // behind them all
    world.RunSeconds(0.3);
    ASSERT_EQ(struck.GetTarget(), nullptr);

    HitInfo hit;
    hit.attacker = &player;
    hit.attackerTeam = Team::Player;
    hit.damage = 10;
    struck.GetComponent<Health>()->ReceiveHit(hit);
    // ReceiveHit passes the attacker on before it returns, to the struck fighter and the ally near
    // it, so no step comes between the hit and these checks.
    EXPECT_EQ(struck.GetTarget(), &player);
    EXPECT_EQ(near.GetTarget(), &player);
    EXPECT_EQ(far.GetTarget(), nullptr);
}

// The object has neither CharacterControl nor Health. The player stands 3 m ahead, so staying idle
// is due to the missing parts and not to an empty world.
TEST_F(AIWorld, AFighterWithoutItsPartsSaysSoAndStaysIdle) {
    engine::LogCapture log;
    engine::Object& lone = world.CreateObject("Lone");
    AIFighter& ai = lone.AddComponent<AIFighter>();
    Player({0, 0, 3});
    world.RunSeconds(0.5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a CharacterControl and a Health"));
    EXPECT_EQ(ai.GetTarget(), nullptr);
    EXPECT_EQ(ai.GetState(), AIState::Idle);
}

TEST_F(AIWorld, APatrolWalksItsWaypointsInTurnAndWaitsAtEach) {
    AIFighter& ai = Fighter("Sentry", {0, 0, 0});
    ai.waypointWait = 0.5f;
    engine::Object& a = world.CreateObject("A");
    a.GetTransform().SetPosition({4, 0, 0});
    engine::Object& b = world.CreateObject("B");
    b.GetTransform().SetPosition({4, 0, 4});
    ai.waypoints = {&a, &b};
    ASSERT_TRUE(RunUntil(5, [&] { return Apart(ai.GetGameObject(), a) < 0.6f; }));
    EXPECT_EQ(ai.GetState(), AIState::Patrol);
    // The 0.3 s cover the last bit of the walk and still end inside the half-second wait, so the
    // move must be zero by now.
    world.RunSeconds(0.3);
    EXPECT_EQ(ai.LastIntent().move, glm::vec2(0)) << "waits at the waypoint";
    ASSERT_TRUE(RunUntil(5, [&] { return Apart(ai.GetGameObject(), b) < 0.6f; }));
    ASSERT_TRUE(RunUntil(8, [&] { return Apart(ai.GetGameObject(), a) < 0.6f; }))
        << "and round again";
}

// The test's listener is set before the first frame, so the AI starts up with one already in
// place. Once the AI is destroyed, a hit must reach that listener exactly once and still take
// health, without calling into the removed component.
TEST_F(AIWorld, HitsStillLandOnTheHealthOnceItsAIIsGone) {
    AIFighter& ai = Fighter("Raider", {0, 0, 0});
    Health& health = *ai.GetComponent<Health>();
    int earlierHeard = 0;
    health.onHit = [&](const HitInfo&) { ++earlierHeard; };
    world.RunFrames(2);
    world.Destroy(ai);
    world.Step();
    HitInfo hit;
    hit.attackerTeam = Team::Player;
    hit.damage = 10;
    health.ReceiveHit(hit);
    EXPECT_EQ(earlierHeard, 1) << "the listener that was there first still hears";
    EXPECT_FLOAT_EQ(health.GetCurrentHealth(), health.maxHealth - 10.0f);
}

}  // namespace
}  // namespace kits
