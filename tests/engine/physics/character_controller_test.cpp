/*
 * Moves a character controller through a small scene of boxes and checks where it stops, what it
 * reports as ground or collision and which contact events others receive. Move acts at once, so
 * positions are read right after it, while the event logs are read after Settle.
 */
#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Events;

constexpr float kTolerance = 2e-3f;

class CharacterControllerTest : public test::PhysicsWorldTest {
  protected:
    // The base class is constructed first, so Place can already be used in the initializer.
    CharacterControllerTest() : hero(Place("Hero", {0, 0, 0})) {
        // Floor top at y = 0; wall face at x = 2.
        AddBox(Place("Floor", {0, -0.5f, 0}), {100, 1, 100});
        // Centre 2.5 less half the width puts the face at x = 2; the bottom is at 2.1 - 2 = 0.1.
        AddBox(Place("Wall", {2.5f, 2.1f, 0}), {1, 4, 100});  // clear of the floor
        controller = &hero.AddComponent<CharacterController>();
        controller->center = {0, 1, 0};  // origin at the feet
    }

    glm::vec3 Position() { return hero.GetTransform().GetPosition(); }

    Object& hero;
    CharacterController* controller;
};

TEST_F(CharacterControllerTest, StopsAtAWall) {
    int flags = controller->Move({5, 0, 0});
    // The character stops half a unit short of the face at x = 2.
    EXPECT_NEAR(Position().x, 1.5f, kTolerance);
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_EQ(controller->collisionFlags, flags);
}

TEST_F(CharacterControllerTest, DiagonalPushIntoAWallKeepsTheTangentialPart) {
    controller->Move({3, 0, 3});
    EXPECT_NEAR(Position().x, 1.5f, kTolerance);
    EXPECT_NEAR(Position().z, 3.0f, kTolerance);
}

TEST_F(CharacterControllerTest, FallsToTheFloorAndIsGrounded) {
    hero.GetTransform().SetPosition({0, 3, 0});
    controller->Move({0, -1, 0});
    EXPECT_FALSE(controller->isGrounded);
    // From y = 2 a move of -5 would end below the floor, so the floor at 0 cuts it short.
    controller->Move({0, -5, 0});
    EXPECT_NEAR(Position().y, 0.0f, kTolerance);
    EXPECT_TRUE(controller->isGrounded);
    controller->Move({0, 1, 0});  // a jump leaves the ground
    EXPECT_FALSE(controller->isGrounded);
}

TEST_F(CharacterControllerTest, WalksUpALowStepButNotAHighOne) {
    AddBox(Place("Step", {-2, 0.1f, 0}), {2, 0.2f, 100});   // top at 0.2, face at x = -1
    AddBox(Place("Ledge", {0, 0.4f, -3}), {100, 0.8f, 2});  // top at 0.8, face at z = -2
    controller->Move({0, -0.1f, 0});
    ASSERT_TRUE(controller->isGrounded);
    controller->Move({-1.2f, -0.1f, 0});
    EXPECT_NEAR(Position().x, -1.2f, kTolerance);
    EXPECT_NEAR(Position().y, 0.2f, kTolerance);
    // Starts on the step at y = 0.2. The ledge face at z = -2 stops it half a unit away, and the
    // low final height shows it wasn't climbed.
    controller->Move({1.2f, -0.5f, -3});
    EXPECT_NEAR(Position().z, -1.5f, kTolerance);
    EXPECT_LT(Position().y, 0.3f);
}

TEST_F(CharacterControllerTest, PassesThroughTriggersDisabledAndOwnColliders) {
    world.Find("Wall")->GetComponent<Collider>()->SetEnabled(false);
    // The zone spans x from 0.5 to 1.5, right across the path.
    AddBox(Place("Zone", {1, 1, 0}), {1, 2, 1}, /*trigger=*/true);
    // Parented to the hero, so its collider counts as the character's own; it would otherwise
    // block from x = 0.5.
    Object& shield = world.CreateObject("Shield", &hero);
    shield.GetTransform().localPosition = {0.6f, 1, 0};
    AddBox(shield, {0.2f, 1, 1});
    controller->Move({5, 0, 0});
    EXPECT_NEAR(Position().x, 5.0f, kTolerance);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
}

TEST_F(CharacterControllerTest, TriggersAndWallsReportTheController) {
    Object& zone = Place("Zone", {0, 1.1f, 3});  // clear of the floor
    AddBox(zone, {2, 2, 2}, /*trigger=*/true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& wallLog = world.Find("Wall")->AddComponent<ContactLog>();
    // Settling before the first move gives the logs a start with no contact.
    Settle();
    controller->Move({0, 0, 3});
    Settle();
    EXPECT_EQ(zoneLog.events, Events{"TriggerEnter Hero"});
    // Leaning on the wall after sliding to it counts as touching.
    controller->Move({3, 0, 0});
    Settle();
    EXPECT_EQ(wallLog.events, Events{"CollisionEnter Hero"});
    controller->Move({-1, 0, 0});
    Settle();
    // The log keeps earlier events, so the enter from the previous step is expected again.
    EXPECT_EQ(wallLog.events, (Events{"CollisionEnter Hero", "CollisionExit Hero"}));
}

}  // namespace
}  // namespace engine
