/*
 * Checks how a HorseRider and a Horse share control of the player's body: mounting, riding,
 * fighting from the saddle, and getting off by choice or by death. Tests call Mount and Dismount
 * directly or feed a ControlIntent through Hold, which runs the world for a time, then inspect
 * both bodies. ExpectMounted and ExpectOnFoot hold the full set of conditions for the two states,
 * covering parent, colliders, character, animation controller, camera and seated body. A change to
 * what mounting switches has to be matched by its reverse on dismounting, or one of them fails.
 */
#include "kits/horse/horse_rider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "kits/controller/health.h"
#include "kits/controller/hit_receiver.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/item_manager.h"
#include "kits/controller/melee_combat.h"
#include "kits/controller/player_input.h"
#include "tests/kits/horse/horse_world.h"

namespace kits::test {
namespace {

// Distance over the ground only; height is left out, so a difference in y between rider and horse
// does not count.
float Ground(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Stands in for the rider's melee: a part of his body that reads his intent each step.
class AttackRecorder : public engine::Component, public IntentReader {
  public:
    // Counts the steps in which an attack flag arrives, so an attack passed on for several steps
    // would give a higher number than the presses made.
    void OnIntentStep(const ControlIntent& intent, BodyRequests&, float) override {
        if (intent.lightAttack) ++lightAttacks;
        if (intent.heavyAttack) ++heavyAttacks;
    }
    int lightAttacks = 0;
    int heavyAttacks = 0;
};

class HorseRiderTest : public HorseWorld {
  protected:
    // The listeners count events, which lets a test catch one raised twice as well as one not
    // raised.
    HorseRiderTest() {
        rider->onMount.AddListener([this] { ++mounts; });
        rider->onDismount.AddListener([this] { ++dismounts; });
        rider->onHorseInRange.AddListener([this] { ++inRange; });
        rider->onHorseOutOfRange.AddListener([this] { ++outOfRange; });
    }

    // Both bodies as they should be with the rider in the saddle.
    void ExpectMounted() {
        EXPECT_TRUE(rider->IsMounted());
        EXPECT_EQ(rider->GetHorse(), horse);
        EXPECT_EQ(horse->GetRider(), rider);
        EXPECT_EQ(playerObject->GetParent(), horse->SaddleSocket());
        // The local offset must be exactly zero, while the world position is compared with a
        // tolerance because it passes through the transforms of the horse's hierarchy.
        EXPECT_EQ(playerObject->GetTransform().localPosition, glm::vec3(0.0f));
        EXPECT_LT(
            glm::distance(PlayerPosition(), horse->SaddleSocket()->GetTransform().GetPosition()),
            1e-4f);
        // His own capsule and character stay off while the horse carries him; the horse's
        // controller does the moving, and seatedBody is the collider that blows can find.
        EXPECT_FALSE(PlayerCapsule().IsEnabled());
        EXPECT_FALSE(playerObject->GetComponent<ThirdPersonCharacter>()->IsEnabled());
        EXPECT_TRUE(horse->GetComponent<engine::CharacterController>()->IsEnabled());
        EXPECT_EQ(PlayerFigure().controller.Path(), "animations/controllers/rider.controller.json");
        EXPECT_TRUE(followCamera->riding);
        EXPECT_TRUE(rider->seatedBody->IsEnabled());
    }
    // Both bodies as they should be with the rider on his feet beside the horse.
    void ExpectOnFoot() {
        EXPECT_FALSE(rider->IsMounted());
        EXPECT_FALSE(horse->IsRidden());
        EXPECT_EQ(playerObject->GetParent(), nullptr);
        EXPECT_TRUE(PlayerCapsule().IsEnabled());
        EXPECT_TRUE(playerObject->GetComponent<ThirdPersonCharacter>()->IsEnabled());
        EXPECT_TRUE(horse->GetComponent<engine::CharacterController>()->IsEnabled());
        EXPECT_EQ(PlayerFigure().controller.Path(),
                  "animations/controllers/humanoid.controller.json");
        EXPECT_FALSE(followCamera->riding);
        EXPECT_FALSE(rider->seatedBody->IsEnabled());
        // Standing upright on the ground, clear of the horse's capsule.
        const glm::vec3 feet = PlayerPosition();
        EXPECT_NEAR(feet.y, 0, 0.05f);
        const glm::vec3 euler = playerObject->GetTransform().GetEulerAngles();
        // Euler angles may come back as 359.99 for a tilt of -0.01; the remainder by 360 brings
        // both to a value near zero.
        EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 0.01f);
        EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.01f);
        auto& physics = *world.GetSystem<engine::PhysicsSystem>();
        auto& capsule = PlayerCapsule();
        // Distance from the capsule's middle to the centre of each end sphere. A height of 1.8
        // with a radius of 0.3 gives 0.6.
        const float half = capsule.height / 2 - capsule.radius;
        // The lift of 0.05 and the radius reduced by 0.02 below keep the floor he stands on, and
        // bodies he barely touches, out of the overlap.
        const glm::vec3 middle = feet + capsule.center + glm::vec3(0, 0.05f, 0);
        for (engine::Collider* other :
             physics.OverlapCapsule(middle - glm::vec3(0, half, 0), middle + glm::vec3(0, half, 0),
                                    capsule.radius - 0.02f)) {
            // The query can return his own capsule, which is enabled again by now, so only
            // colliders of other objects count as a bad landing.
            EXPECT_EQ(&other->GetGameObject(), playerObject)
                << "dismounted into " << other->GetGameObject().GetPath();
        }
    }

    int mounts = 0;
    int dismounts = 0;
    int inRange = 0;
    int outOfRange = 0;
};

TEST_F(HorseRiderTest, MountingSeatsTheRiderInTheSaddleWithHisOwnBodyOff) {
    ASSERT_TRUE(rider->Mount(horse));
    ExpectMounted();
    EXPECT_EQ(mounts, 1);
    // Still seated after the horse has carried him a while.
    Hold(Stick(0, 1), 2);
    ExpectMounted();
    EXPECT_GT(HorsePosition().z, 2);
    EXPECT_EQ(PlayerFigure().GetCurrentStateName(), "locomotion");
}

TEST_F(HorseRiderTest, DismountingLeavesBothBodiesConsistent) {
    ASSERT_TRUE(rider->Mount(horse));
    // Sprinting on a curve leaves the horse at speed and turned away from the axes, so the landing
    // is checked by distance from the horse and not by x alone.
    Hold(Stick(1, 1, true), 3);
    const glm::vec3 horseAt = HorsePosition();
    rider->Dismount();
    EXPECT_EQ(dismounts, 1);
    ExpectOnFoot();
    EXPECT_NEAR(Ground(PlayerPosition(), horseAt), rider->dismountReach.side, 0.05f);
    // The stick was held over until the dismount; were the horse's intent not cleared, it would go
    // on running without a rider.
    EXPECT_EQ(HorseControl().Peek().move, glm::vec2(0.0f));

    // Each body goes its own way now: the rider walks, the horse comes to a stand where it is.
    world.RunSeconds(2);
    EXPECT_EQ(PlayerFigure().GetCurrentStateName(), "locomotion");
    // Measured after two seconds, when the horse has had time to stop. From here on the stick may
    // move the rider only.
    const glm::vec3 horseResting = HorsePosition();
    const glm::vec3 before = PlayerPosition();
    Hold(Stick(0, 1), 1);
    EXPECT_GT(Ground(PlayerPosition(), before), 1.0f);
    EXPECT_LT(Ground(HorsePosition(), horseResting), 0.01f);
    EXPECT_EQ(horse->GetSpeed(), 0);
}

TEST_F(HorseRiderTest, AWallBesideTheSaddleSendsTheRiderOffTheOtherSide) {
    ASSERT_TRUE(rider->Mount(horse));
    // The horse faces +z: its left is -x.
    AddBox("Wall", {-1.5f, 1.5f, 0}, {0.4f, 3, 6});
    world.Step();
    rider->Dismount();
    ExpectOnFoot();
    // Positive x is the horse's right. With the left side walled off he lands there, at the same
    // side reach.
    EXPECT_NEAR(PlayerPosition().x, rider->dismountReach.side, 0.05f);
}

TEST_F(HorseRiderTest, BoxedInTheRiderStillGetsOffWithAWarning) {
    ASSERT_TRUE(rider->Mount(horse));
    AddBox("Pen", {0, 1.5f, 0}, {1.4f, 3, 1.4f});  // around the horse's own capsule
    AddBox("West", {-1.5f, 1.5f, 0}, {0.4f, 3, 8});
    AddBox("East", {1.5f, 1.5f, 0}, {0.4f, 3, 8});
    AddBox("North", {0, 1.5f, 2.4f}, {4, 3, 0.4f});
    AddBox("South", {0, 1.5f, -2.4f}, {4, 3, 0.4f});
    world.Step();
    engine::LogCapture log;
    rider->Dismount();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no free ground beside"));
    // ExpectOnFoot is not used here, since it demands a spot clear of other colliders and the
    // boxes leave none. What must hold is that he leaves the saddle all the same.
    EXPECT_FALSE(rider->IsMounted());
    EXPECT_EQ(playerObject->GetParent(), nullptr);
}

TEST_F(HorseRiderTest, TheMountControlNearAHorseGetsOnAndOffAgain) {
    world.Step();
    EXPECT_EQ(inRange, 1);  // two metres off: the prompt is up from the first frame
    EXPECT_EQ(rider->NearbyHorse(), horse);
    // The press lasts 0.1 s, several frames, yet must act once; otherwise he would mount and
    // dismount within the same press.
    Hold(MountPress(), 0.1);
    ExpectMounted();
    // Mounting takes back the offer, so the out-of-range event is raised although the horse is
    // closer than before.
    EXPECT_EQ(outOfRange, 1);
    Hold(MountPress(), 0.1);
    ExpectOnFoot();
    EXPECT_EQ(mounts, 1);
    EXPECT_EQ(dismounts, 1);
}

TEST_F(HorseRiderTest, TheMountControlFarFromAnyHorseDoesNothing) {
    world.Step();
    EXPECT_EQ(inRange, 1);
    // Two seconds of walking take him out of reach. The offer must be withdrawn and NearbyHorse
    // emptied before the press is tried.
    Hold(Stick(-1, 0), 2);  // walk away
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(rider->NearbyHorse(), nullptr);
    Hold(MountPress(), 0.1);
    EXPECT_FALSE(rider->IsMounted());
    EXPECT_EQ(mounts, 0);
}

TEST_F(HorseRiderTest, TheRidersStickDrivesTheHorseAndHisHandsKeepTheirAttacks) {
    auto& combat = playerObject->AddComponent<AttackRecorder>();
    ASSERT_TRUE(rider->Mount(horse));
    ControlIntent charge = Stick(0, 1, true);
    charge.lightAttack = true;
    Hold(charge, 0.5);
    charge.heavyAttack = true;
    Hold(charge, 0.5);
    // lightAttack is set in both calls of Hold and heavyAttack only in the second, which gives 2
    // and 1: one attack per call, however many steps it lasts.
    EXPECT_EQ(combat.lightAttacks, 2);
    EXPECT_EQ(combat.heavyAttacks, 1);
    // The horse got the legs' part only.
    EXPECT_GT(horse->GetSpeed(), 2);
    // The stick and sprint go through to the horse while the attacks are held back from it.
    EXPECT_FALSE(HorseControl().LastStepIntent().lightAttack);
    EXPECT_TRUE(HorseControl().LastStepIntent().sprint);
    // The rider's figure is told how fast the horse goes.
    EXPECT_FLOAT_EQ(PlayerFigure().GetFloat("speed"), horse->GetSpeed());
}

TEST_F(HorseRiderTest, ABlowFindsTheRiderInTheSaddle) {
    world.Step();
    ASSERT_TRUE(rider->Mount(horse));
    Hold(Stick(0, 0), 0.1);
    // A swing at the rider's chest from beside the horse strikes his seated body, not the horse.
    auto& physics = *world.GetSystem<engine::PhysicsSystem>();
    const glm::vec3 chest = PlayerPosition() + glm::vec3(0, 1.4f, 0);
    engine::RaycastHit hit;
    // The ray starts 3 m to the side at chest height and runs 5 m along +x, so it passes through
    // the place where he sits.
    ASSERT_TRUE(physics.Raycast(chest + glm::vec3(-3, 0, 0), {1, 0, 0}, 5, hit));
    EXPECT_EQ(hit.collider, rider->seatedBody.Get());
    HitInfo blow;
    blow.attackerTeam = Team::Enemy;
    blow.collider = hit.collider;
    blow.damage = 10;
    Health& health = *playerObject->GetComponent<Health>();
    const float before = health.GetCurrentHealth();
    // One receiver takes the blow. The collider struck is the seated body, yet the damage of 10
    // comes off the Health on the player object.
    EXPECT_EQ(DeliverHit(*hit.collider, blow), 1);
    EXPECT_EQ(health.GetCurrentHealth(), before - 10);
}

TEST_F(HorseRiderTest, AMountedRiderStrikesWithTheWeaponInHisHand) {
    auto& items = playerObject->AddComponent<ItemManager>();
    auto& melee = playerObject->AddComponent<MeleeCombat>();
    world.Step();
    items.EquipSword();
    ASSERT_TRUE(rider->Mount(horse));
    // Gives the sword time to reach his hand; the assertion after it stops the test if equipping
    // is still going on.
    Hold(Stick(0, 0), 1.5);
    ASSERT_FALSE(items.IsEquipping());
    // A foe at the horse's right flank, where the strike from the saddle comes down.
    engine::Object& foe = world.CreateObject("Foe");
    foe.GetTransform().SetPosition({1.0f, 0, 0.2f});
    auto& body = foe.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    body.layer = engine::Layers::Enemy;
    auto& foeHealth = foe.AddComponent<Health>();
    foeHealth.maxHealth = 1000;
    world.Step();

    ControlIntent swing;
    swing.lightAttack = true;
    bool struck = false;
    // The state is sampled during the hold and remembered, because the swing is over and the
    // figure back in locomotion by the time Hold returns.
    Hold(swing, 1.5, [&] { struck = struck || PlayerFigure().GetCurrentStateName() == "light_1"; });
    EXPECT_TRUE(struck) << "the rider never swung";
    // Holding the attack for 1.5 s must still make a single swing.
    EXPECT_EQ(melee.SwingCount(), 1);
    EXPECT_LT(foeHealth.GetCurrentHealth(), 1000);
    EXPECT_TRUE(rider->IsMounted());
    EXPECT_EQ(PlayerFigure().GetCurrentStateName(), "locomotion");
}

TEST_F(HorseRiderTest, OnlyThePlayerRides) {
    engine::LogCapture log;
    // An enemy with the player's devices, and a Player-team body without them.
    playerObject->GetComponent<Health>()->team = Team::Enemy;
    // Having the player's devices is not enough: the team on his Health is looked at as well, and
    // is put back afterwards for the later mount.
    EXPECT_FALSE(rider->Mount(horse));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only the player rides horses"));
    playerObject->GetComponent<Health>()->team = Team::Player;

    engine::Object& companion = world.CreateObject("Companion");
    companion.GetTransform().SetPosition({2, 0, 0});
    companion.AddComponent<engine::CharacterController>();
    companion.AddComponent<CharacterControl>();
    // The companion has a body, a control and the right team, and lacks only PlayerInput, so that
    // alone must be what refuses him.
    companion.AddComponent<Health>().team = Team::Player;
    auto& companionRider = companion.AddComponent<HorseRider>();
    EXPECT_FALSE(companionRider.CanRide());
    EXPECT_FALSE(companionRider.Mount(horse));
    EXPECT_EQ(companion.GetParent(), nullptr);
    EXPECT_FALSE(horse->IsRidden());

    EXPECT_TRUE(rider->Mount(horse));
    // And one horse carries one rider.
    companion.AddComponent<PlayerInput>();
    // With PlayerInput added the earlier ground for refusal is gone; what remains is that the
    // horse already has a rider.
    EXPECT_FALSE(companionRider.Mount(horse));
    EXPECT_EQ(horse->GetRider(), rider);
}

TEST_F(HorseRiderTest, ARiderKilledInTheSaddleFallsOffAndStaysDown) {
    world.Step();
    ASSERT_TRUE(rider->Mount(horse));
    playerObject->GetComponent<Health>()->TakeDamage(1000);
    // Read straight after the damage, with no step between: the death itself takes him out of the
    // saddle.
    EXPECT_FALSE(rider->IsMounted());
    EXPECT_EQ(playerObject->GetParent(), nullptr);
    // Unlike an ordinary dismount, this one leaves his capsule off.
    EXPECT_FALSE(PlayerCapsule().IsEnabled());
    EXPECT_FALSE(followCamera->riding);
    // The dead ride no more, nor are they offered a horse.
    EXPECT_FALSE(rider->Mount(horse));
    world.Step();
    // The horse is still found as nearby, but no new in-range event goes out, so code that shows a
    // prompt should follow the event and not NearbyHorse alone.
    EXPECT_EQ(rider->NearbyHorse(), horse);
    EXPECT_EQ(inRange, 1);  // only the first offer, before he mounted
}

TEST_F(HorseRiderTest, TheRidingVariantStartsInTheSaddleOfTheNearestHorse) {
    // The second rider starts about 1.4 m from this horse and some 6 m from the fixture's own, so
    // taking the first horse in the world instead of the nearest would fail.
    Horse* far = Spawn("prefabs/characters/horse.prefab.json", {-7, 0, 0}).GetComponent<Horse>();
    engine::Object& second = Spawn("prefabs/characters/player_riding.prefab.json", {-6, 0, 1});
    followCamera->SetTarget(&second);
    // The spawned rider gets into the saddle during this first step, without any call to Mount
    // here.
    world.Step();
    auto* secondRider = second.GetComponent<HorseRider>();
    EXPECT_TRUE(secondRider->IsMounted());
    EXPECT_EQ(secondRider->GetHorse(), far);
    EXPECT_EQ(second.GetParent(), far->SaddleSocket());
    EXPECT_TRUE(followCamera->riding);

    // A camera that takes him up later stands back as well.
    auto* later = Spawn("prefabs/cameras/follow_camera.prefab.json", {-6, 2, -5})
                      .GetComponent<FollowCamera>();
    later->SetTarget(&second);
    EXPECT_FALSE(later->riding);
    // SetTarget alone leaves riding false. This step has to pick it up from a rider who is already
    // mounted, since his onMount was raised before this camera existed.
    world.Step();
    EXPECT_TRUE(later->riding);
}

}  // namespace
}  // namespace kits::test
