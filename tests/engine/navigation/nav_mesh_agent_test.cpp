/*
 * Walks a NavMeshAgent through an otherwise empty World and checks where it is after a counted
 * number of frames. SetDestination starts a trip, and each frame moves the agent by speed times
 * the scaled frame time until it is within stoppingDistance. Distances are measured on the ground,
 * and the agent keeps its own height. The remaining tests cover stopping, warping, disabling and
 * setting fields by reflection.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/navigation/navigation_types.h"
#include "engine/reflection/registry.h"

namespace engine {
namespace {

class NavMeshAgentTest : public ::testing::Test {
  protected:
    NavMeshAgentTest() {
        // GoogleTest builds a new fixture for each test, so this runs many times in one process
        // and must accept repeated registration.
        RegisterNavigationTypes();
        Object& enemy = world.CreateObject("Enemy");
        // Height 2 differs from most destinations, so a trip that changed the height would show.
        enemy.GetTransform().SetPosition({0, 2, 0});
        agent = &enemy.AddComponent<NavMeshAgent>();
    }
    glm::vec3 Position() { return agent->GetTransform().GetPosition(); }

    World world;  // 60 frames per second
    // Points at a component owned by world and is valid as long as its object exists.
    NavMeshAgent* agent = nullptr;
};

struct ArrivalCase {
    const char* name;
    float speed;
    float stoppingDistance;
    glm::vec3 destination;
    int framesToArrive;  // (ground distance - stoppingDistance) / speed * 60
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMeshAgentArrival : public NavMeshAgentTest,
                            public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavMeshAgentArrival, ReachesTheStoppingCircleInTheExpectedTimeAndStays) {
    const ArrivalCase& c = GetParam();
    agent->speed = c.speed;
    agent->stoppingDistance = c.stoppingDistance;
    agent->SetDestination(c.destination);
    // One frame before the end the agent must still be outside the circle. At speed 2 a frame
    // covers 2 / 60 = 0.033, well above the 0.001 tolerance.
    world.RunFrames(c.framesToArrive - 1);
    EXPECT_GT(agent->remainingDistance, c.stoppingDistance + 1e-3f) << "arrived early";
    world.RunFrames(1);
    EXPECT_NEAR(agent->remainingDistance, c.stoppingDistance, 1e-3f);
    // A further second of frames would reveal an agent that overshoots or circles around its goal.
    world.RunFrames(60);
    EXPECT_NEAR(agent->remainingDistance, c.stoppingDistance, 1e-3f) << "must not overshoot";
    EXPECT_EQ(Position().y, 2) << "walks over the ground, keeping its height";
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0));
}

// OntoTheSpot covers a ground distance of 10 from the offsets 6 and 8, so 10 / 2 * 60 = 300
// frames. StopsShort needs (10 - 1) / 2 * 60 = 270. The third goes 3 units at speed 3 in 60 frames
// and ignores the height of 50.
INSTANTIATE_TEST_SUITE_P(Trips, NavMeshAgentArrival,
                         ::testing::Values(ArrivalCase{"OntoTheSpot", 2, 0, {6, 2, 8}, 300},
                                           ArrivalCase{"StopsShort", 2, 1, {10, 0, 0}, 270},
                                           ArrivalCase{
                                               "DestinationHeightIgnored", 3, 0, {0, 50, -3}, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, DestinationWithinTheStoppingCircleNeedsNoStep) {
    agent->stoppingDistance = 4;
    agent->SetDestination({3, 0, 0});
    world.RunFrames(10);
    EXPECT_EQ(Position(), glm::vec3(0, 2, 0));
    // The remaining distance is the true 3 to the destination, not 0 and not the distance to the
    // circle.
    EXPECT_FLOAT_EQ(agent->remainingDistance, 3);
}

TEST_F(NavMeshAgentTest, MovesAtSpeedAndFacesTheWayItWalks) {
    agent->speed = 6;
    agent->SetDestination({-10, 0, 0});
    // The distance is known as soon as the destination is set, before a frame has run.
    EXPECT_FLOAT_EQ(agent->remainingDistance, 10);
    // Half a second at speed 6 covers 3 of the 10 units.
    world.RunFrames(30);
    EXPECT_NEAR(Position().x, -3, 1e-4);
    EXPECT_NEAR(agent->remainingDistance, 7, 1e-4);
    const glm::vec3 forward = agent->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -1, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
    EXPECT_NEAR(agent->GetVelocity().x, -6, 1e-3);
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsItInPlaceUntilReleased) {
    agent->speed = 6;
    agent->SetDestination({0, 0, 12});
    world.RunFrames(30);
    agent->isStopped = true;
    // Without the stop these 60 frames would add 6 units. The agent stays at 3 and keeps its
    // destination.
    world.RunFrames(60);
    EXPECT_NEAR(Position().z, 3, 1e-4);
    EXPECT_NEAR(agent->remainingDistance, 9, 1e-4);
    agent->isStopped = false;
    // The 9 units left take 9 / 6 = 1.5 s, which is 90 frames.
    world.RunFrames(90);
    EXPECT_NEAR(Position().z, 12, 1e-4);
}

TEST_F(NavMeshAgentTest, FollowsScaledTime) {
    agent->speed = 6;
    agent->SetDestination({12, 0, 0});
    world.GetTime().timeScale = 0;
    world.RunFrames(30);
    EXPECT_EQ(Position().x, 0);
    world.GetTime().timeScale = 0.5f;
    // 60 frames at half scale are 0.5 s of scaled time, so speed 6 gives 3 units.
    world.RunFrames(60);
    EXPECT_NEAR(Position().x, 3, 1e-4);
}

TEST_F(NavMeshAgentTest, WarpAndResetPathForgetTheDestination) {
    agent->SetDestination({10, 0, 0});
    // Warp sets the height too, unlike walking, and drops the path, so the frames below leave the
    // agent in place.
    agent->Warp({5, 1, 5});
    EXPECT_EQ(Position(), glm::vec3(5, 1, 5));
    EXPECT_FALSE(agent->HasPath());
    world.RunFrames(10);
    EXPECT_EQ(Position(), glm::vec3(5, 1, 5));
    agent->SetDestination({5, 1, 8});
    // The path is dropped before a frame runs, so the new destination 3 units away causes no
    // movement and the remaining distance returns to 0.
    agent->ResetPath();
    world.RunFrames(10);
    EXPECT_EQ(Position(), glm::vec3(5, 1, 5));
    EXPECT_EQ(agent->remainingDistance, 0);
}

TEST_F(NavMeshAgentTest, DisabledAgentDoesNotMove) {
    agent->SetDestination({10, 2, 0});
    agent->SetEnabled(false);
    world.RunFrames(30);
    EXPECT_EQ(Position(), glm::vec3(0, 2, 0));
}

TEST_F(NavMeshAgentTest, SceneFieldsAreReflected) {
    const TypeInfo* type = Registry::Get().Find("NavMeshAgent");
    // ASSERT ends the test here, because the lines below dereference the pointer.
    ASSERT_NE(type, nullptr);
    // Fields are set through the base class pointer, with values given as text that SetText parses
    // into the type of the field.
    Component* self = agent;
    ASSERT_TRUE(type->FindField("speed")->SetText(self, "4.5"));
    ASSERT_TRUE(type->FindField("stoppingDistance")->SetText(self, "1.5"));
    ASSERT_TRUE(type->FindField("isStopped")->SetText(self, "true"));
    EXPECT_EQ(agent->speed, 4.5f);
    EXPECT_EQ(agent->stoppingDistance, 1.5f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_NE(type->FindField("remainingDistance"), nullptr);
}

}  // namespace
}  // namespace engine
