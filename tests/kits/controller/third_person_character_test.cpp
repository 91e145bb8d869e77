/*
 * Runs a character body through its ways of moving (on foot, in the air, swimming, climbing,
 * staggered, dead) and checks position, speed, mode and the events raised. Movement goes in as an
 * intent held for a time, so distances follow from speed times seconds, and the tests place
 * ledges, pools and walls to suit. Jumps, crouches and hits are also given by direct calls, some
 * of whose results are checked before another step runs. One EventCounts is attached ahead of the
 * fixture's first step and keeps counting, so repeated events show up.
 */
#include "kits/controller/third_person_character.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/box_collider.h"
#include "kits/controller/climbable_surface.h"
#include "kits/controller/hit_receiver.h"
#include "kits/controller/water_volume.h"
#include "tests/kits/controller/body_world.h"

namespace kits::test {
namespace {

// Counts how often each of the body's scene events is raised.
struct EventCounts {
    int onFoot = 0, startSwim = 0, endSwim = 0, startClimb = 0, endClimb = 0, jump = 0,
        airborne = 0, land = 0, stagger = 0, died = 0;

    // The listeners capture this object's address, so a copy would count nothing, while assigning
    // fresh zeros to it keeps them working.
    void Watch(ThirdPersonCharacter& c) {
        c.onOnFoot.AddListener([this] { ++onFoot; });
        c.onStartSwim.AddListener([this] { ++startSwim; });
        c.onEndSwim.AddListener([this] { ++endSwim; });
        c.onStartClimb.AddListener([this] { ++startClimb; });
        c.onEndClimb.AddListener([this] { ++endClimb; });
        c.onJump.AddListener([this] { ++jump; });
        c.onStartAirborne.AddListener([this] { ++airborne; });
        c.onLand.AddListener([this] { ++land; });
        c.onStagger.AddListener([this] { ++stagger; });
        c.onDied.AddListener([this] { ++died; });
    }
};

class CharacterTest : public BodyWorld {
  protected:
    CharacterTest() {
        events.Watch(*character);
        world.Step();
    }

    EventCounts events;
};

struct PaceCase {
    const char* name;
    float tilt;
    bool sprint;
    bool crouch;
    float expected;
};

class PaceTest : public CharacterTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, GroundSpeedFollowsTheStickAndTheStance) {
    const PaceCase& c = GetParam();
    // The stick points along world +X, which is why the yaw settles at 90 and the speed shows in
    // x.
    ControlIntent intent = Moving(c.tilt, 0);
    intent.sprint = c.sprint;
    intent.crouch = c.crouch;
    Hold(intent, 1.5);
    glm::vec3 velocity = character->GetVelocity();
    EXPECT_NEAR(velocity.x, c.expected, 0.05);
    EXPECT_NEAR(velocity.z, 0, 0.05);
    EXPECT_NEAR(character->GetYaw(), 90, 2) << "faces the way it goes";
    EXPECT_NEAR(Position().y, 0, 0.02);
    EXPECT_EQ(character->IsCrouching(), c.crouch);
    EXPECT_EQ(character->IsSprinting(), c.sprint && !c.crouch);
}

// Walking is just a smaller tilt: 1.4 / 3.8, about 0.37 of the run speed of 3.8, gives 1.4.
INSTANTIATE_TEST_SUITE_P(Paces, PaceTest,
                         ::testing::Values(PaceCase{"Walk", 1.4f / 3.8f, false, false, 1.4f},
                                           PaceCase{"Run", 1, false, false, 3.8f},
                                           PaceCase{"Sprint", 1, true, false, 6.0f},
                                           PaceCase{"CrouchWalk", 1, false, true, 0.9f},
                                           // Sprinting is not possible crouched.
                                           PaceCase{"CrouchIgnoresSprint", 1, true, true, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, TurnsWithInertiaRatherThanSnapping) {
    Hold(Moving(0, 1), 1.0);
    ASSERT_NEAR(character->GetYaw(), 0, 1);
    Hold(Moving(0, -1), 1.0 / 60);
    float afterOneFrame = std::abs(character->GetYaw());
    EXPECT_GT(afterOneFrame, 0.5f);
    EXPECT_LT(afterOneFrame, 30.0f) << "a half turn takes more than a frame";
    Hold(Moving(0, -1), 1.0);
    // The half turn may end at 180 or at -180, hence the absolute value.
    EXPECT_NEAR(std::abs(character->GetYaw()), 180, 2);
}

TEST_F(CharacterTest, SprintDrainsStaminaAndStopsWhenItRunsOut) {
    stamina->maxStamina = 30;
    // Refilled after the maximum is set, so the sprint starts from 30: one second at 20 a second
    // leaves 10, and the next second runs dry halfway.
    stamina->Refill();
    stamina->regenerationRate = 0;
    character->sprintStaminaPerSecond = 20;
    ControlIntent intent = Moving(0, 1);
    intent.sprint = true;
    Hold(intent, 1.0);
    EXPECT_TRUE(character->IsSprinting());
    EXPECT_NEAR(stamina->GetCurrentStamina(), 10, 1);
    EXPECT_NEAR(character->GetVelocity().z, character->sprintSpeed, 0.05);
    Hold(intent, 1.0);
    EXPECT_FALSE(character->IsSprinting());
    EXPECT_LT(stamina->GetCurrentStamina(), 0.5f);
    EXPECT_NEAR(character->GetVelocity().z, character->runSpeed, 0.05);
    // Standing still does not drain it.
    float left = stamina->GetCurrentStamina();
    ControlIntent still;
    still.sprint = true;
    Hold(still, 0.5);
    // An exact comparison works since regeneration is 0 and nothing else should touch the amount.
    EXPECT_EQ(stamina->GetCurrentStamina(), left);
}

TEST_F(CharacterTest, AnExhaustedSprinterWaitsForItsBreath) {
    stamina->maxStamina = 100;
    stamina->currentStamina = 0;
    stamina->regenerationRate = 10;
    stamina->regenerationDelay = 0;
    character->sprintResumeStamina = 20;
    ControlIntent intent = Moving(0, 1);
    intent.sprint = true;
    Hold(intent, 1.0);
    EXPECT_FALSE(character->IsSprinting()) << "10 points back is not enough";
    // At 10 points a second the threshold of 20 is reached after two seconds, so at 2.5 s the
    // sprint is on.
    Hold(intent, 1.5);
    EXPECT_TRUE(character->IsSprinting());
}

TEST_F(CharacterTest, AJumpRisesToItsHeightAndRaisesJumpAndLandOnce) {
    ControlIntent jump;
    jump.jump = true;
    float peak = 0;
    Control().Write(jump);
    world.Step();
    world.Step();
    EXPECT_NEAR(stamina->GetCurrentStamina(), stamina->maxStamina - character->jumpStaminaCost,
                1e-3);
    // Ninety steps are 1.5 s, enough for the whole arc and the landing. The peak is sampled once a
    // step, so it can fall a little short of the true top.
    for (int i = 0; i < 90; ++i) {
        world.Step();
        peak = std::max(peak, Position().y);
    }
    EXPECT_NEAR(peak, character->jumpHeight, 0.08);
    EXPECT_FALSE(character->IsAirborne());
    EXPECT_NEAR(Position().y, 0, 0.02);
    EXPECT_EQ(events.jump, 1);
    EXPECT_EQ(events.airborne, 1);
    EXPECT_EQ(events.land, 1);
}

TEST_F(CharacterTest, AJumpInTheAirDoesNothing) {
    ASSERT_TRUE(character->Jump(false));
    world.Step();
    EXPECT_FALSE(character->Jump(false));
    world.RunSeconds(1.5);
    EXPECT_EQ(events.jump, 1);
    EXPECT_EQ(events.land, 1);
}

TEST_F(CharacterTest, OnlyTheStaminaJumpNeedsStamina) {
    stamina->currentStamina = 0;
    stamina->regenerationRate = 0;
    EXPECT_FALSE(character->Jump(true));
    EXPECT_EQ(events.jump, 0);
    EXPECT_TRUE(character->Jump(false));
    // Raised within the call itself, as no step has run since.
    EXPECT_EQ(events.jump, 1);
}

TEST_F(CharacterTest, WalkingOffALedgeFallsAndLandsWithoutAJump) {
    AddBox("Ledge", {0, 1, 0}, {4, 2, 4});
    // The box is centred at y 1 and 2 high, so its top is at 2; its edge lies at x 2, well within
    // two seconds' run.
    body.GetTransform().SetPosition({0, 2, 0});
    world.RunFrames(5);
    ASSERT_FALSE(character->IsAirborne());
    // Forgets what start-up and settling on the ledge raised, so the counts below belong to the
    // fall.
    events = EventCounts{};
    Hold(Moving(1, 0), 2.0);
    EXPECT_NEAR(Position().y, 0, 0.02);
    EXPECT_EQ(events.jump, 0);
    EXPECT_EQ(events.airborne, 1);
    EXPECT_EQ(events.land, 1);
}

TEST_F(CharacterTest, AHitStaggersAndKnocksTheBodyBackAlongTheBlow) {
    HitInfo hit;
    hit.attackerTeam = Team::Enemy;
    hit.damage = 10;
    hit.knockback = 1.5f;
    hit.direction = {1, 0, 0};
    ASSERT_EQ(DeliverHit(*body.GetComponent<engine::CharacterController>(), hit), 1);
    EXPECT_TRUE(character->IsStaggered());
    EXPECT_EQ(events.stagger, 1);
    // The stick is ignored while reeling.
    Hold(Moving(-1, 0), character->staggerTime);
    EXPECT_FALSE(character->IsStaggered());
    // The knockback is the distance covered, 1.5 along +X, although the stick pulled towards -X
    // all the while.
    EXPECT_NEAR(Position().x, 1.5, 0.05);
    EXPECT_NEAR(Position().z, 0, 0.01);
    EXPECT_EQ(health->GetCurrentHealth(), 90);
    // Back in control afterwards.
    Hold(Moving(-1, 0), 1.0);
    EXPECT_LT(Position().x, 0);
}

TEST_F(CharacterTest, AStaggeredBodyCannotJump) {
    HitInfo hit;
    hit.attackerTeam = Team::Enemy;
    hit.damage = 1;
    health->ReceiveHit(hit);
    EXPECT_FALSE(character->Jump(false));
}

TEST_F(CharacterTest, DeathRaisesOnceAndTheBodyStops) {
    Hold(Moving(1, 0), 0.5);
    health->TakeDamage(500);
    // A blow to a body already dead must not raise the event again.
    health->TakeDamage(500);
    EXPECT_EQ(events.died, 1);
    EXPECT_EQ(character->GetMode(), MovementMode::Dead);
    EXPECT_FALSE(body.GetComponent<engine::CharacterController>()->IsEnabled());
    glm::vec3 where = Position();
    Hold(Moving(1, 0), 1.0);
    ControlIntent jump;
    jump.jump = true;
    Hold(jump, 0.5);
    EXPECT_EQ(Position(), where);
    EXPECT_EQ(events.died, 1);
    EXPECT_FALSE(character->Jump(false));
}

TEST_F(CharacterTest, KilledInTheAirTheBodyComesDownWithoutALanding) {
    ASSERT_TRUE(character->Jump(false));
    world.RunSeconds(0.2);
    ASSERT_GT(Position().y, 0.5f);
    health->TakeDamage(500);
    // No step has run since the killing blow, so the body is set on the ground as part of dying.
    // It doesn't fall, and so raises no landing.
    EXPECT_NEAR(Position().y, 0, 1e-3);
    world.RunSeconds(1);
    EXPECT_NEAR(Position().y, 0, 1e-3);
    EXPECT_EQ(events.land, 0);
    EXPECT_EQ(events.died, 1);
}

TEST_F(CharacterTest, AnEarlierHitListenerKeepsHearingHits) {
    engine::Object& other = world.CreateObject("Other");
    other.GetTransform().SetPosition({20, 0, 0});
    other.AddComponent<engine::CharacterController>();
    auto& otherHealth = other.AddComponent<Health>();
    int heard = 0;
    // A single slot, not a list: the character added below also wants to hear hits, so it must
    // pass them on to the listener it finds here.
    otherHealth.onHit = [&](const HitInfo&) { ++heard; };
    auto& otherBody = other.AddComponent<ThirdPersonCharacter>();
    world.Step();
    otherHealth.TakeDamage(5);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(otherBody.IsStaggered());
}

TEST_F(CharacterTest, HitsStillLandSafelyAfterTheBodyIsGone) {
    // Removes the component but leaves its object and health, so later hits must not reach back
    // into the character that is gone.
    world.Destroy(*character);
    world.Step();
    health->TakeDamage(10);
    health->TakeDamage(500);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(events.died, 0);
}

TEST_F(CharacterTest, SwitchedBackOnItIsOnFootAgain) {
    // Start-up may already have raised the event, so the check is for one more and not for one.
    int before = events.onFoot;
    character->SetEnabled(false);
    character->SetEnabled(true);
    EXPECT_EQ(events.onFoot, before + 1);
}

TEST_F(CharacterTest, ARevivedBodyGetsUpAndWalksAgain) {
    health->TakeDamage(500);
    world.RunFrames(3);
    health->Revive();
    Hold(Moving(1, 0), 1.0);
    EXPECT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_GT(Position().x, 2);
}

TEST_F(CharacterTest, CrouchingUnderALowRoofStaysDownUntilThereIsRoom) {
    AddBox("Roof", {0, 1.75f, 6}, {4, 0.5f, 4});  // underside at 1.5 m
    ControlIntent crouch = Moving(0, 1);
    crouch.crouch = true;
    // Crouched from the start, before the roof's near edge at z 4, since a standing body of 1.8
    // wouldn't fit under 1.5.
    Hold(crouch, 1.0 / 60);
    ASSERT_TRUE(character->IsCrouching());
    EXPECT_NEAR(body.GetComponent<engine::CharacterController>()->height, character->crouchHeight,
                1e-4);
    // Crawl in under the roof, let go of crouch there: no room to stand.
    Hold(crouch, 6.5 / character->crouchSpeed);
    ASSERT_NEAR(Position().z, 6.5, 0.5);
    // The intent no longer asks for a crouch, but the roof reaches to z 8 and the body is near
    // 6.5.
    Hold(Moving(0, 0), 0.5);
    EXPECT_TRUE(character->IsCrouching());
    // Out the far side it stands by itself.
    Hold(Moving(0, 1), 5.0 / character->crouchSpeed);
    EXPECT_FALSE(character->IsCrouching());
    EXPECT_NEAR(body.GetComponent<engine::CharacterController>()->height, 1.8, 1e-4);
}

TEST_F(CharacterTest, TheCrouchOperationCrouchesAndAJumpStandsUp) {
    character->Crouch();
    world.RunFrames(3);
    EXPECT_TRUE(character->IsCrouching());
    ASSERT_TRUE(character->Jump(false));
    EXPECT_FALSE(character->IsCrouching());
}

TEST_F(CharacterTest, WadesIntoDeepWaterSwimsAndComesOutTheFarSide) {
    engine::Object& pool = world.CreateObject("Pool");
    // Centred at z 10 and 8 long, the pool reaches from 6 to 14. Running time for 8 m ends about 2
    // m inside it.
    pool.GetTransform().SetPosition({0, 1, 10});
    auto& volume = pool.AddComponent<engine::BoxCollider>();
    volume.size = {6, 2, 8};  // surface at 2 m
    volume.isTrigger = true;
    volume.isStatic = true;
    volume.layer = engine::Layers::Trigger;
    pool.AddComponent<WaterVolume>();
    Hold(Moving(0, 1), 8.0 / character->runSpeed);
    ASSERT_EQ(character->GetMode(), MovementMode::Swim);
    EXPECT_EQ(events.startSwim, 1);
    Hold(Moving(0, 1), 1.0);
    EXPECT_NEAR(Position().y, 2 - character->swimSinkDepth, 0.05) << "floats at the surface";
    // Time for 12 m at swimming speed, more than is left to the far edge at 14.
    Hold(Moving(0, 1), 12.0 / character->swimSpeed);
    EXPECT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_EQ(events.startSwim, 1);
    EXPECT_EQ(events.endSwim, 1);
    world.RunSeconds(1.0);
    EXPECT_NEAR(Position().y, 0, 0.02) << "dropped back onto the ground";
    EXPECT_GT(Position().z, 14);
}

TEST_F(CharacterTest, WaterSwitchedOffEndsTheSwim) {
    engine::Object& pool = world.CreateObject("Pool");
    pool.GetTransform().SetPosition({0, 1, 0});
    auto& volume = pool.AddComponent<engine::BoxCollider>();
    volume.size = {6, 2, 6};
    volume.isTrigger = true;
    pool.AddComponent<WaterVolume>();
    world.RunSeconds(0.5);
    ASSERT_EQ(character->GetMode(), MovementMode::Swim);
    // The water vanishes around the body, so the end of the swim has to be noticed without leaving
    // the volume.
    pool.SetActive(false);
    world.RunSeconds(1.0);
    EXPECT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_EQ(events.endSwim, 1);
    EXPECT_NEAR(Position().y, 0, 0.02);
}

TEST_F(CharacterTest, ClimbsAMarkedWallAndStepsOntoItsTop) {
    engine::Object& wall = AddBox("Wall", {0, 2, 6}, {6, 4, 2});  // face at z 5, top at 4 m
    wall.AddComponent<ClimbableSurface>();
    // Two seconds at the run speed of 3.8 would cover 7.6 m, so the body has met the face at z 5
    // and begun to climb.
    Hold(Moving(0, 1), 2.0);
    ASSERT_EQ(character->GetMode(), MovementMode::Climb);
    EXPECT_EQ(events.startClimb, 1);
    float highest = 0;
    // At most 300 frames, or 5 s, so a climb that never ends fails the mode check below rather
    // than hanging. The largest rise in one frame shows whether the body was lifted onto the top
    // in a leap.
    for (int i = 0; i < 300 && character->GetMode() == MovementMode::Climb; ++i) {
        float before = Position().y;
        Hold(Moving(0, 1), 1.0 / 60);
        highest = std::max(highest, Position().y - before);
    }
    EXPECT_LT(highest, 0.1f) << "pulls up over the edge without a jump";
    Hold(Moving(0, 0), 0.5);
    EXPECT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_EQ(events.startClimb, 1);
    EXPECT_EQ(events.endClimb, 1);
    EXPECT_NEAR(Position().y, 4, 0.05) << "stands on the top";
    EXPECT_GT(Position().z, 5);
}

TEST_F(CharacterTest, AnUnmarkedWallIsNotClimbed) {
    AddBox("Wall", {0, 2, 6}, {6, 4, 2});
    Hold(Moving(0, 1), 4.0);
    EXPECT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_EQ(events.startClimb, 0);
    // The body's centre stops 0.35 short of the wall's face at z 5.
    EXPECT_NEAR(Position().z, 5 - 0.35, 0.05);
}

// A part that shapes the step the way combat or lock-on would.
class Shaper : public engine::Component, public IntentReader {
  public:
    BodyRequests wanted;
    void OnIntentStep(const ControlIntent&, BodyRequests& requests, float) override {
        // Replaces the whole request, so fields the test leaves alone go back to their defaults.
        requests = wanted;
    }
};

TEST_F(CharacterTest, HonoursTheRequestsOfTheOtherParts) {
    Shaper& shaper = body.AddComponent<Shaper>();
    shaper.wanted.speedScale = 0.5f;
    // Holding the stance blocks all three wishes of the intent below: sprint, crouch and jump.
    shaper.wanted.holdStance = true;
    shaper.wanted.faceDirectionSet = true;
    shaper.wanted.faceDirection = {-1, 0, 0};
    ControlIntent intent = Moving(0, 1);
    intent.sprint = true;
    intent.crouch = true;
    intent.jump = true;
    Hold(intent, 1.5);
    // Half of the run speed and not of the sprint speed: 3.8 * 0.5 = 1.9.
    EXPECT_NEAR(character->GetVelocity().z, character->runSpeed * 0.5f, 0.05);
    EXPECT_NEAR(character->GetYaw(), -90, 2) << "faces as asked, not as it walks";
    EXPECT_FALSE(character->IsSprinting());
    EXPECT_FALSE(character->IsCrouching());
    EXPECT_EQ(events.jump, 0);
}

}  // namespace
}  // namespace kits::test
