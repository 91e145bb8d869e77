// The character on stairs, slopes and ledges: what it climbs, what stops it, when it stands.
#include <cmath>

#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

constexpr float kRadius = 0.4f;

class CharacterMoveTest : public test::PhysicsWorldTest {
  protected:
    CharacterMoveTest() : hero(Place("Hero", {0, 0, 0})) {
        controller = &hero.AddComponent<CharacterController>();
        controller->radius = kRadius;
        controller->height = 1.8f;
        controller->center = {0, 0.9f, 0};  // origin at the feet
        controller->stepOffset = 0.3f;
    }

    // A floor with its top at `top`, covering x in [minX, maxX].
    void Floor(const std::string& name, float top, float minX, float maxX) {
        AddBox(Place(name, {(minX + maxX) / 2, top - 0.5f, 0}), {maxX - minX, 1, 20});
    }

    // A ramp rising in +x at `degrees`, whose surface starts at x = 1 on the ground.
    void Ramp(float degrees) {
        const float a = glm::radians(degrees);
        const glm::vec3 along{std::cos(a), std::sin(a), 0}, up{-std::sin(a), std::cos(a), 0};
        const glm::vec3 center = glm::vec3(1, 0, 0) + along * 10.0f - up * 0.5f;
        AddBox(Place("Ramp", center, {0, 0, degrees}), {20, 1, 20});
    }

    glm::vec3 Position() { return hero.GetTransform().GetPosition(); }

    void Walk(glm::vec3 perMove, int moves) {
        for (int i = 0; i < moves; ++i) controller->Move(perMove);
    }

    Object& hero;
    CharacterController* controller;
};

struct StairCase {
    const char* name;
    float rise;
    bool climbs;
};

class StairTest : public CharacterMoveTest, public testing::WithParamInterface<StairCase> {};

TEST_P(StairTest, ClimbsStepsUpToTheStepOffsetAndIsStoppedByTallerOnes) {
    const StairCase& c = GetParam();
    Floor("Floor", 0, -10, 10);
    Floor("Step", c.rise, 1, 10);  // face at x = 1
    Walk({0, -0.1f, 0}, 2);
    ASSERT_TRUE(controller->isGrounded);
    Walk({0.1f, -0.1f, 0}, 30);
    if (c.climbs) {
        EXPECT_NEAR(Position().y, c.rise, 2e-3f);
        EXPECT_GT(Position().x, 2.5f);
    } else {
        EXPECT_NEAR(Position().y, 0, 2e-3f);
        EXPECT_NEAR(Position().x, 1 - kRadius, 0.01f);
        EXPECT_TRUE(controller->collisionFlags & kCollidedSides);
    }
    EXPECT_TRUE(controller->isGrounded);
}

INSTANTIATE_TEST_SUITE_P(
    Rises, StairTest,
    testing::Values(StairCase{"Low", 0.1f, true}, StairCase{"JustUnderTheOffset", 0.28f, true},
                    StairCase{"JustOverTheOffset", 0.33f, false}, StairCase{"Knee", 0.5f, false}),
    [](const testing::TestParamInfo<StairCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterMoveTest, WalksUpAGentleSlopeStandingOnIt) {
    Floor("Floor", 0, -10, 1);
    Ramp(30);
    Walk({0, -0.1f, 0}, 2);
    Walk({0.1f, -0.2f, 0}, 50);
    // Five metres along, the ramp is (x - 1) tan 30 high.
    // The rounded bottom touches the ramp a little uphill of the feet, so they stand r (1 / cos
    // 30 - 1) above the surface under them.
    const float lift = kRadius * (1 / std::cos(glm::radians(30.0f)) - 1);
    EXPECT_NEAR(Position().y, (Position().x - 1) * std::tan(glm::radians(30.0f)) + lift, 0.01f);
    EXPECT_NEAR(Position().x, 5.0f, 0.01f);  // at full pace: walkable ground does not hold it back
    EXPECT_TRUE(controller->isGrounded);
    EXPECT_NEAR(controller->groundNormal.x, -0.5f, 1e-3f);
    EXPECT_NEAR(controller->groundNormal.y, std::cos(glm::radians(30.0f)), 1e-3f);
}

TEST_F(CharacterMoveTest, CannotWalkUpASlopeSteeperThanTheLimit) {
    Floor("Floor", 0, -10, 1);
    Ramp(60);
    Walk({0, -0.1f, 0}, 2);
    Walk({0.1f, -0.2f, 0}, 50);
    EXPECT_LT(Position().y, controller->stepOffset + 0.05f);
    EXPECT_LT(Position().x, 1.5f);
    // The same slope is walkable once the limit allows it.
    controller->slopeLimit = 70;
    Walk({0.1f, -0.2f, 0}, 50);
    EXPECT_GT(Position().y, 2.0f);
}

TEST_F(CharacterMoveTest, StandingOnASlopeTooSteepIsNotGroundAndSlidesDown) {
    Ramp(60);
    hero.GetTransform().SetPosition({4, 6, 0});
    Walk({0, -0.2f, 0}, 60);
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_LT(Position().x, 4.0f);  // pushed off down the slope, away from +x
}

TEST_F(CharacterMoveTest, FollowsASmallStepDownWithoutLeavingTheGround) {
    Floor("Upper", 0, -10, 2);
    Floor("Lower", -0.2f, 2, 10);
    Walk({0, -0.1f, 0}, 2);
    for (int i = 0; i < 30; ++i) {
        controller->Move({0.1f, 0, 0});  // no gravity: only the step down keeps it on the ground
        EXPECT_TRUE(controller->isGrounded) << "move " << i << " at x " << Position().x;
    }
    EXPECT_NEAR(Position().y, -0.2f, 2e-3f);
}

TEST_F(CharacterMoveTest, WalksOffALedgeAndFalls) {
    Floor("Ledge", 0, -10, 2);
    Floor("Below", -3, -10, 10);
    Walk({0, -0.1f, 0}, 2);
    Walk({0.1f, 0, 0}, 30);
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_GT(Position().y, -0.2f);  // it has slipped off the edge, not fallen yet
    Walk({0, -0.5f, 0}, 10);
    EXPECT_TRUE(controller->isGrounded);
    EXPECT_NEAR(Position().y, -3, 2e-3f);
}

TEST_F(CharacterMoveTest, AJumpIsNotSnappedBackToTheGround) {
    Floor("Floor", 0, -10, 10);
    Walk({0, -0.1f, 0}, 2);
    controller->Move({0.1f, 0.2f, 0});
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_NEAR(Position().y, 0.2f, 2e-3f);
}

}  // namespace
}  // namespace engine
