/*
 * Checks the path an AI walks along: planned as a straight line without a navigation mesh, and
 * round obstacles with one. Plan stores the corners, and Steer and Remaining then answer for any
 * position given to them. Directions are ground vectors whose y is world Z.
 */
#include "kits/controller/ai/ai_path.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"

namespace kits {
namespace {

class AIPathTest : public ::testing::Test {
  protected:
    AIPathTest() { engine::RegisterEngineTypes(); }
    void Box(glm::vec3 center, glm::vec3 size) {
        engine::Object& object = world.CreateObject("Box");
        object.GetTransform().SetPosition(center);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isStatic = true;
    }
    engine::World world;
};

TEST_F(AIPathTest, WithoutAMeshThePathIsAStraightLine) {
    AIPath path;
    path.Plan(world, {0, 0, 0}, {0, 0, 10});
    ASSERT_EQ(path.Corners().size(), 2u);
    EXPECT_EQ(path.Steer({0, 0, 0}, 0.3f), glm::vec2(0, 1));
    EXPECT_NEAR(path.Remaining({0, 0, 4}), 6, 1e-4f);
    // Only 0.2 m are left, inside the arrival radius of 0.3 m, so steering returns zero instead of
    // jittering about the goal.
    EXPECT_EQ(path.Steer({0, 0, 9.8f}, 0.3f), glm::vec2(0)) << "arrived";
}

TEST_F(AIPathTest, OnAMeshThePathTurnsRoundAWall) {
    engine::InstallNavigationModule(world);
    Box({0, -0.5f, 0}, {30, 1, 30});
    Box({0, 1.5f, 0}, {12, 3, 0.5f});  // a wall across the way, open at both ends
    engine::NavigationSystem::BuildNow(world);
    AIPath path;
    path.Plan(world, {0, 0, -5}, {0, 0, 5});
    ASSERT_GT(path.Corners().size(), 2u) << "goes round, not through";
    glm::vec2 first = path.Steer({0, 0, -5}, 0.3f);
    EXPECT_GT(std::abs(first.x), 0.5f) << "heads for an end of the wall";
    // The straight distance is 10 m, but passing a wall end at x = 6 takes about 7.8 m on each
    // side, roughly 15.6 m in all.
    EXPECT_GT(path.Remaining({0, 0, -5}), 12.0f);
    EXPECT_NEAR(path.Destination().z, 5, 0.3f);
}

TEST(GroundGeometryTest, HeightsAreIgnored) {
    EXPECT_FLOAT_EQ(GroundDistance({0, 0, 0}, {3, 9, 4}), 5);
    // The points differ only in height, so the ground vector has no length; the result must be
    // zero, not a division by zero.
    EXPECT_EQ(GroundDirection({1, 0, 1}, {1, 5, 1}), glm::vec2(0));
}

}  // namespace
}  // namespace kits
