/*
 * Asks one finished mesh for paths, nearest points, rays and random points, with no agents
 * involved. The fixture's constructor lays out the floor and walls and builds the mesh, and the
 * tests only query it. The layout offers each query an open stretch, an obstacle and an area that
 * cannot be reached, and points far outside the floor cover the failing answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "tests/engine/navigation/nav_test_world.h"

namespace engine {
namespace {

// A 30 m square floor with a wall 1 m thick along z from -5 to 5 at x = 0, and a walled yard
// (x 7.5 to 12.5, z -4.5 to 4.5) that cannot be entered.
class NavQueries : public nav_test::NavWorld {
  protected:
    NavQueries() {
        Floor({0, 0, 0}, {30, 30});
        Wall({0, 0, 0}, 1, 10);
        Wall({7, 0, 0}, 1, 11);
        Wall({13, 0, 0}, 1, 11);
        Wall({10, 0, -5}, 7, 1);
        Wall({10, 0, 5}, 7, 1);
        mesh = &Build();
    }
    // Set once by the constructor; no test here builds again, so it stays the current mesh
    // throughout.
    NavMesh* mesh = nullptr;
};

// The line from (-10, 8) to (-2, 12) passes clear of every wall, so a third corner would be a
// needless bend, such as one left at a tile or polygon border.
TEST_F(NavQueries, OpenGroundPathIsOneStraightLeg) {
    const NavPath path = mesh->FindPath({-10, 0.3f, 8}, {-2, 0, 12});
    EXPECT_TRUE(path.complete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_LT(Ground(path.corners[0], {-10, 0, 8}), 0.05f);
    EXPECT_NEAR(path.corners[0].y, 0, 0.2f) << "ends are snapped onto the mesh";
    EXPECT_LT(Ground(path.corners[1], {-2, 0, 12}), 0.05f);
}

// The end must lie just outside the west wall's outer face at x = 6.5, held off by the agent's
// radius. The goal is 3 m from that face and 4 m from the east one, so the side is not a tie.
TEST_F(NavQueries, PathIntoTheWalledYardEndsAtTheNearestReachablePoint) {
    const NavPath path = mesh->FindPath({-10, 0, 0}, {9.5f, 0, 0});  // nearer the west wall
    EXPECT_FALSE(path.complete);
    ASSERT_FALSE(path.corners.empty());
    const glm::vec3 end = path.corners.back();
    EXPECT_GT(end.x, 5.5f);
    EXPECT_LT(end.x, 6.5f);
    EXPECT_LT(std::abs(end.z), 1.0f);
}

// Unlike the yard, these ends have no mesh near them: one is 65 m past the edge, the other 30 m
// up. With an end that cannot be placed there is no partial path either.
TEST_F(NavQueries, PathsFromOrToNowhereAreEmpty) {
    EXPECT_TRUE(mesh->FindPath({-10, 0, 0}, {80, 0, 0}).corners.empty());
    EXPECT_TRUE(mesh->FindPath({-10, 30, 0}, {-5, 0, 0}).corners.empty());
}

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool found;
};

class NavSample : public NavQueries, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavSample, FindsTheNearestPointWithinTheDistance) {
    const SampleCase& c = GetParam();
    // The starting value is far from every case's point, so a call that returns true without
    // writing a result fails the distance check.
    glm::vec3 out{-99};
    EXPECT_EQ(mesh->SamplePosition(c.point, c.maxDistance, &out), c.found);
    if (c.found) {
        EXPECT_LE(glm::distance(out, c.point), c.maxDistance);
        EXPECT_NEAR(out.y, 0, 0.2f);
    }
}

// The distance is measured in 3D, so 3 m above the floor is out of reach at 1.5. From the wall's
// centre 0.5 m gets only as far as its face, and the mesh begins further out by the agent's
// radius; 1.5 m gets there.
INSTANTIATE_TEST_SUITE_P(Points, NavSample,
                         ::testing::Values(SampleCase{"AboveTheFloor", {-8, 1, 3}, 1.5f, true},
                                           SampleCase{"TooHighAbove", {-8, 3, 3}, 1.5f, false},
                                           SampleCase{"InsideTheWall", {0, 0, 0}, 1.5f, true},
                                           SampleCase{
                                               "InsideTheWallTooNarrowly", {0, 0, 0}, 0.5f, false},
                                           SampleCase{"PastTheEdge", {16, 0, -10}, 2, true},
                                           SampleCase{"FarPastTheEdge", {25, 0, -10}, 2, false},
                                           SampleCase{"NegativeDistance", {-8, 0, 3}, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavQueries, RaycastStopsAtTheWallAndRunsClearOverOpenGround) {
    const NavRaycastHit blocked = mesh->Raycast({-5, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(blocked.hit);
    EXPECT_LT(blocked.position.x, -0.5f);
    EXPECT_GT(blocked.position.x, -1.5f);
    EXPECT_NEAR(blocked.normal.x, -1, 0.05f);
    // The ray starts at x = -5 and runs along +x, so a hit at x = -1 means a distance of 4. The
    // normal points back towards the start.
    EXPECT_NEAR(blocked.distance, blocked.position.x + 5, 1e-3f);

    const NavRaycastHit clear = mesh->Raycast({-5, 0, 8}, {5, 0, 8});
    EXPECT_FALSE(clear.hit);
    EXPECT_LT(Ground(clear.position, {5, 0, 8}), 1e-3f);
    EXPECT_NEAR(clear.distance, 10, 1e-3f);
}

// Two generators with the same seed are drawn from in step, so each pair of points must match
// exactly. Of 200 points, 61 to 139 must fall west of x = 0, a band wide enough for chance but not
// for draws that favour one side.
TEST_F(NavQueries, RandomPointsLieOnTheMeshAndRepeatWithTheSeed) {
    Random a(7), b(7);
    int west = 0;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p, q;
        ASSERT_TRUE(mesh->RandomPoint(a, &p));
        ASSERT_TRUE(mesh->RandomPoint(b, &q));
        EXPECT_EQ(p, q);
        glm::vec3 onMesh;
        EXPECT_TRUE(mesh->SamplePosition(p, 0.05f, &onMesh)) << p.x << ", " << p.z;
        EXPECT_LE(std::abs(p.x), 15);
        EXPECT_LE(std::abs(p.z), 15);
        west += p.x < 0;
    }
    EXPECT_GT(west, 60) << "both halves of the floor are drawn from";
    EXPECT_LT(west, 140);
}

TEST_F(NavQueries, RandomPointsAroundAreNearAndReachable) {
    const glm::vec3 center{-6, 0, 8};
    for (int i = 0; i < 100; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(mesh->RandomPointAround(world.GetRandom(), center, 4, &p));
        // The limit is half a metre above the radius asked for, so points slightly outside the
        // circle pass.
        EXPECT_LE(Ground(p, center), 4.5f);
        EXPECT_TRUE(mesh->FindPath(center, p).complete);
    }
    glm::vec3 p;
    EXPECT_FALSE(mesh->RandomPointAround(world.GetRandom(), {60, 0, 60}, 4, &p));
}

}  // namespace
}  // namespace engine
