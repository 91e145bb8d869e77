#include "kits/waypoints/waypoint_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"
#include "kits/waypoints/register_waypoints_types.h"
#include "kits/waypoints/waypoint_path.h"

namespace kits {
namespace {

float Ground(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class WaypointMoverTest : public ::testing::Test {
  protected:
    WaypointMoverTest() {
        engine::RegisterEngineTypes();
        RegisterWaypointsTypes();
        walker.GetTransform().SetPosition({0, 0, 0});
        agent = &walker.AddComponent<engine::NavMeshAgent>();
        mover = &walker.AddComponent<WaypointMover>();
        mover->speed = 4;
        mover->onWaypointReached.AddListener(
            [this] { reached.push_back(mover->CurrentWaypoint()); });
        mover->onPathEnd.AddListener([this] { ++ends; });
    }

    // A path whose waypoints are children of the path object, in order.
    WaypointPath& Path(const std::vector<glm::vec3>& points, const char* name = "Path") {
        engine::Object& object = world.CreateObject(name);
        for (size_t i = 0; i < points.size(); ++i) {
            engine::Object& point = world.CreateObject("Point" + std::to_string(i), &object);
            point.GetTransform().SetPosition(points[i]);
        }
        return object.AddComponent<WaypointPath>();
    }
    // A 60 m square floor with its top at y = 0, and a mesh built over it.
    void BuildMesh() {
        engine::InstallNavigationModule(world);
        engine::Object& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<engine::BoxCollider>();
        box.size = {60, 1, 60};
        box.isStatic = true;
        engine::NavigationSystem::BuildNow(world, 1);
    }
    glm::vec3 Position() const { return walker.GetTransform().GetPosition(); }

    engine::World world;
    engine::Object& walker = world.CreateObject("Walker");
    engine::NavMeshAgent* agent = nullptr;
    WaypointMover* mover = nullptr;
    std::vector<int> reached;
    int ends = 0;
};

TEST_F(WaypointMoverTest, StartMoveWithoutAPathWarnsAndLeavesTheWalkerStanding) {
    engine::LogCapture log;
    mover->StartMove();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Walker has no path! Please set Path Container."));
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
    world.RunSeconds(1);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));

    // A path that was set and then destroyed reads as no path at all.
    WaypointPath& path = Path({{5, 0, 0}});
    mover->pathContainer = &path;
    world.Destroy(path.GetGameObject());
    world.Step();
    log.Clear();
    mover->StartMove();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, " has no path! Please set Path Container."));
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(WaypointMoverTest, AnEmptyPathIsReportedAndNotWalked) {
    engine::LogCapture log;
    mover->pathContainer = &Path({});
    mover->StartMove();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no waypoints"));
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
}

// The same walk over the ground without a mesh and on a navigation mesh.
class WaypointWalkTest : public WaypointMoverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WaypointWalkTest, WalksThePathInOrderAndStopsAtItsEnd) {
    if (GetParam()) BuildMesh();
    const std::vector<glm::vec3> points{{6, 0, 0}, {6, 0, 6}, {0, 0, 6}};
    mover->pathContainer = &Path(points);
    mover->StartMove();
    world.RunSeconds(12);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LE(Ground(Position(), points.back()), mover->reachDistance + 0.05f);
    const glm::vec3 rest = Position();
    world.RunSeconds(1);
    EXPECT_LT(Ground(Position(), rest), 0.05f);
}

TEST_P(WaypointWalkTest, ALoopingWalkerGoesRoundAgainFromTheFirstWaypoint) {
    if (GetParam()) BuildMesh();
    mover->loop = true;
    mover->pathContainer = &Path({{5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
    mover->StartMove();
    world.RunSeconds(16);
    ASSERT_GE(reached.size(), 7u);
    for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>(i % 3));
    EXPECT_EQ(ends, static_cast<int>(reached.size() / 3));
    EXPECT_TRUE(mover->IsMoving());
}

TEST_P(WaypointWalkTest, StopHaltsTheAgentWhereItIs) {
    if (GetParam()) BuildMesh();
    mover->pathContainer = &Path({{20, 0, 0}});
    mover->StartMove();
    world.RunSeconds(1);
    ASSERT_GT(Position().x, 1.0f);
    mover->Stop();
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
    world.Step();
    const glm::vec3 halted = Position();
    world.RunSeconds(2);
    EXPECT_LT(Ground(Position(), halted), 0.05f);
    EXPECT_LT(glm::length(agent->GetVelocity()), 0.01f);
    EXPECT_TRUE(reached.empty());
}

INSTANTIATE_TEST_SUITE_P(Ground, WaypointWalkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAMesh" : "NoMesh"; });

TEST_F(WaypointMoverTest, AnExplicitListOverridesTheChildrenAndSkipsWaypointsThatAreGone) {
    WaypointPath& path = Path({{50, 0, 50}, {60, 0, 60}});
    engine::Object& a = world.CreateObject("A");
    a.GetTransform().SetPosition({0, 0, 3});
    engine::Object& gone = world.CreateObject("Gone");
    engine::Object& b = world.CreateObject("B");
    b.GetTransform().SetPosition({3, 0, 3});
    path.waypoints = {&a, &gone, &b};
    world.Destroy(gone);
    world.Step();

    engine::LogCapture log;
    mover->pathContainer = &path;
    mover->StartMove();
    world.RunSeconds(5);
    EXPECT_EQ(reached, (std::vector<int>{0, 2}));
    EXPECT_EQ(ends, 1);
    EXPECT_LE(Ground(Position(), {3, 0, 3}), mover->reachDistance + 0.05f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "waypoint 1 of Path is gone"));
}

TEST_F(WaypointMoverTest, StartMoveRestartsFromTheFirstWaypoint) {
    mover->pathContainer = &Path({{0, 0, 8}, {8, 0, 8}});
    mover->StartMove();
    world.RunSeconds(1);
    mover->StartMove();
    EXPECT_EQ(mover->CurrentWaypoint(), 0);
    EXPECT_EQ(agent->GetDestination(), glm::vec3(0, 0, 8));
}

TEST_F(WaypointMoverTest, AListenerThatStopsTheWalkIsObeyed) {
    mover->pathContainer = &Path({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    mover->onWaypointReached.AddListener([this] {
        if (mover->CurrentWaypoint() == 1) mover->Stop();
    });
    mover->StartMove();
    world.RunSeconds(4);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_NEAR(Position().x, 4, mover->reachDistance + 0.05f);
}

TEST_F(WaypointMoverTest, MoveOnStartSetsOffWithoutBeingTold) {
    mover->moveOnStart = true;
    mover->pathContainer = &Path({{0, 0, 3}});
    world.Step();
    EXPECT_TRUE(mover->IsMoving());
    world.RunSeconds(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(WaypointMoverTest, TheAnimatorIsToldHowFastTheWalkerGoes) {
    auto& animator = world.CreateObject("Figure", &walker).AddComponent<engine::Animator>();
    mover->pathContainer = &Path({{0, 0, 20}});
    mover->StartMove();
    world.RunSeconds(0.5);
    EXPECT_NEAR(animator.GetFloat("speed"), 4, 0.01f);
    mover->Stop();
    world.RunFrames(2);
    EXPECT_EQ(animator.GetFloat("speed"), 0);
}

// Frames of 1/60 s: 60 frames are one second of game time.
class WaypointCrawlTest : public WaypointMoverTest {
  protected:
    explicit WaypointCrawlTest(bool onMesh = false) {
        if (onMesh) BuildMesh();
        animator = &world.CreateObject("Figure", &walker).AddComponent<engine::Animator>();
        mover->pathContainer = &Path({{0, 0, 30}});
        mover->StartMove();
        world.RunSeconds(1);
    }
    engine::Animator* animator = nullptr;
};

class WaypointCrawlTimingTest : public WaypointCrawlTest,
                                public ::testing::WithParamInterface<bool> {
  protected:
    WaypointCrawlTimingTest() : WaypointCrawlTest(GetParam()) {}
};

TEST_P(WaypointCrawlTimingTest, ACrawlReelsPausesThenCrawlsOnAtItsOwnPace) {
    const float startZ = Position().z;
    mover->StartCrawl();
    EXPECT_TRUE(animator->GetTrigger("hit"));
    EXPECT_FALSE(animator->GetBool("crawl"));

    world.RunFrames(59);  // just short of one second
    EXPECT_EQ(mover->speed, 4);
    EXPECT_FALSE(animator->GetBool("crawl"));
    world.RunFrames(1);  // one second: the crawl set takes over at crawling speed
    EXPECT_FLOAT_EQ(mover->speed, 0.6f);
    EXPECT_FLOAT_EQ(agent->speed, 0.6f);
    EXPECT_TRUE(animator->GetBool("crawl"));

    world.RunFrames(89);  // just short of two and a half seconds: still held
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_LT(std::abs(Position().z - startZ), 0.01f);
    world.RunFrames(1);
    EXPECT_FALSE(mover->IsPaused());
    world.RunSeconds(2);
    // On along the path at crawling speed (give or take the frame it set off in and, on a mesh,
    // the crowd's acceleration).
    EXPECT_NEAR(Position().z - startZ, 2 * 0.6f, 0.05f);
    EXPECT_TRUE(mover->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(Ground, WaypointCrawlTimingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAMesh" : "NoMesh"; });

TEST_F(WaypointCrawlTest, ASecondCrawlDoesNothing) {
    mover->StartCrawl();
    world.RunSeconds(1.5);
    EXPECT_FALSE(animator->GetTrigger("hit"));  // the first one is long consumed or gone
    mover->StartCrawl();
    EXPECT_FALSE(animator->GetTrigger("hit"));
    world.RunSeconds(1.01);
    // The pause was not lengthened by the second call.
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_TRUE(animator->GetBool("crawl"));
    EXPECT_TRUE(mover->HasCrawled());
}

TEST_F(WaypointCrawlTest, AWalkerStoppedMidReelDoesNotGetUpToCrawl) {
    mover->StartCrawl();
    world.RunSeconds(0.5);
    mover->Stop();
    world.RunSeconds(3);
    EXPECT_FALSE(animator->GetBool("crawl"));
    EXPECT_EQ(mover->speed, 4);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->isStopped);
}

TEST_F(WaypointCrawlTest, StatesNamedByTheSetsAreCrossFadedInto) {
    mover->hitReactionSet = {"reel", 0.1f, "", ""};
    mover->crawlSet = {"crawl_state", 0.2f, "", "legs_gone"};
    mover->StartCrawl();
    EXPECT_EQ(animator->GetCurrentStateName(), "reel");
    world.RunSeconds(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "crawl_state");
    EXPECT_TRUE(animator->GetBool("legs_gone"));
}

}  // namespace
}  // namespace kits
