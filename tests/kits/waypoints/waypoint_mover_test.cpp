/*
 * Walks an object along a path of waypoints and checks the order they are reached in, the end of
 * the path and where the walker comes to rest. The same mover is run through a navigation agent,
 * with and without a mesh, and by stepping the transform directly. Listeners in the base fixture
 * record each reached index and count path ends, and the tests compare those records after running
 * the world for a set time. The last tests interrupt a walk with a crawl: a reaction, a pause,
 * then slower movement along the same path.
 */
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

// Distance over the ground only, so a difference in height does not count against the reach
// distance.
float Ground(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class WaypointMoverTest : public ::testing::Test {
  protected:
    // The agent is optional, and the pointer stays null without it. When wanted, it is added
    // before the mover.
    explicit WaypointMoverTest(bool withAgent = true) {
        engine::RegisterEngineTypes();
        RegisterWaypointsTypes();
        walker.GetTransform().SetPosition({0, 0, 0});
        if (withAgent) agent = &walker.AddComponent<engine::NavMeshAgent>();
        mover = &walker.AddComponent<WaypointMover>();
        mover->speed = 4;
        // CurrentWaypoint() still names the waypoint just reached while the event runs, so this
        // list holds the order of arrival.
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
        // A box 1 high centred at -0.5 spans y from -1 to 0. Its 60 m sides reach 30 m from the
        // origin each way.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<engine::BoxCollider>();
        box.size = {60, 1, 60};
        box.isStatic = true;
        engine::NavigationSystem::BuildNow(world, 1);
    }
    glm::vec3 Position() const { return walker.GetTransform().GetPosition(); }

    engine::World world;
    // Created by its initialiser, ahead of the constructor body, so world has to stay declared
    // above it.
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
    // The test leaves pathContainer set; it is up to the mover to notice that its target is gone.
    world.Destroy(path.GetGameObject());
    world.Step();
    // Without this the warning from the first half would satisfy the check below.
    log.Clear();
    mover->StartMove();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, " has no path! Please set Path Container."));
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(WaypointMoverTest, AnEmptyPathIsReportedAndNotWalked) {
    engine::LogCapture log;
    // A container with no waypoints gets its own warning, apart from the one for a missing
    // container.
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
    // The path is 18 m long, about 4.5 s at speed 4, so the walk has ended well before this.
    world.RunSeconds(12);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LE(Ground(Position(), points.back()), mover->reachDistance + 0.05f);
    // Taken after the end of the path, to show that the agent does not drift on afterwards.
    const glm::vec3 rest = Position();
    world.RunSeconds(1);
    EXPECT_LT(Ground(Position(), rest), 0.05f);
}

TEST_P(WaypointWalkTest, ALoopingWalkerGoesRoundAgainFromTheFirstWaypoint) {
    if (GetParam()) BuildMesh();
    mover->loop = true;
    mover->pathContainer = &Path({{5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
    mover->StartMove();
    // At speed 4 this allows 64 m. The first lap is 15 m and later ones about 17, because the way
    // back from the last waypoint to the first is a diagonal, so the seventh arrival comes after
    // about 39 m.
    world.RunSeconds(16);
    ASSERT_GE(reached.size(), 7u);
    for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], static_cast<int>(i % 3));
    // The end event fires once a lap, at the last waypoint: seven arrivals make 7 / 3 = 2 ends.
    EXPECT_EQ(ends, static_cast<int>(reached.size() / 3));
    EXPECT_TRUE(mover->IsMoving());
}

TEST_P(WaypointWalkTest, StopHaltsTheAgentWhereItIs) {
    if (GetParam()) BuildMesh();
    mover->pathContainer = &Path({{20, 0, 0}});
    mover->StartMove();
    // The waypoint is 5 s away, so the walker is stopped in mid-leg and must not have reported an
    // arrival.
    world.RunSeconds(1);
    ASSERT_GT(Position().x, 1.0f);
    mover->Stop();
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_FALSE(agent->HasPath());
    // Gives the agent one frame to take in the stop before its resting place is noted.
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
    // The list replaces the children, which lie too far off to be reached in the 5 s below.
    path.waypoints = {&a, &gone, &b};
    world.Destroy(gone);
    world.Step();

    engine::LogCapture log;
    mover->pathContainer = &path;
    mover->StartMove();
    world.RunSeconds(5);
    // The skipped entry keeps its place in the numbering, so B is still reported as 2 and not as
    // 1.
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
        // Stop() is called from inside the arrival event, so the mover must heed it before setting
        // off for the next waypoint. Four seconds would be ample to reach the one at 6, and a
        // halted walk does not count as a path end.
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
    // Set before the world's first step, which is when the mover sets off by itself.
    mover->moveOnStart = true;
    mover->pathContainer = &Path({{0, 0, 3}});
    world.Step();
    EXPECT_TRUE(mover->IsMoving());
    world.RunSeconds(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(WaypointMoverTest, TheAnimatorIsToldHowFastTheWalkerGoes) {
    // The animator sits on a child of the walker, and the mover has to find it there.
    auto& animator = world.CreateObject("Figure", &walker).AddComponent<engine::Animator>();
    mover->pathContainer = &Path({{0, 0, 20}});
    mover->StartMove();
    world.RunSeconds(0.5);
    EXPECT_NEAR(animator.GetFloat("speed"), 4, 0.01f);
    mover->Stop();
    // The speed parameter is brought to zero as frames run, so it is read after stepping.
    world.RunFrames(2);
    EXPECT_EQ(animator.GetFloat("speed"), 0);
}

TEST_F(WaypointMoverTest, StartMoveFromSetsOffForThatWaypoint) {
    WaypointPath& path = Path({{0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
    mover->pathContainer = &path;
    mover->StartMoveFrom(1);
    EXPECT_EQ(mover->CurrentWaypoint(), 1);
    EXPECT_EQ(agent->GetDestination(), glm::vec3(4, 0, 4));
    // About 5.7 m to waypoint 1 and 4 m to waypoint 2, within the 16 m that 4 s allow. Waypoint 0
    // is neither visited nor reported.
    world.RunSeconds(4);
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    EXPECT_EQ(ends, 1);
    // Past either end it starts at the nearest waypoint there is.
    mover->StartMoveFrom(7);
    EXPECT_EQ(mover->CurrentWaypoint(), 2);
    // Indices are clamped to the path: with three waypoints 7 becomes 2, and -3 becomes 0.
    mover->StartMoveFrom(-3);
    EXPECT_EQ(mover->CurrentWaypoint(), 0);
}

// Stepping the transform itself: no agent on the walker at all.
class WaypointDirectTest : public WaypointMoverTest {
  protected:
    // Passing false leaves agent null, so tests built on this fixture must not use it.
    WaypointDirectTest() : WaypointMoverTest(false) {
        mover->stepDirectly = true;
        mover->speed = 3;
    }
    // From before the mover was made: set up in code, it must not complain of the agent it
    // does not need.
    engine::LogCapture log;
};

struct DirectWalkCase {
    const char* name;
    std::vector<glm::vec3> points;
    bool loop;
    int startAt;
    // Game time to run, which has to cover the whole path at speed 3 when the walk is meant to
    // finish.
    double seconds;
    std::vector<int> reached;  // the first waypoints reached, in order
    bool stillMoving;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DirectWalkCase. Failures then print the case name instead of raw bytes.
void PrintTo(const DirectWalkCase& c, std::ostream* os) {
    *os << c.name;
}

class WaypointDirectWalkTest : public WaypointDirectTest,
                               public ::testing::WithParamInterface<DirectWalkCase> {};

TEST_P(WaypointDirectWalkTest, WalksTheWaypointsInOrderWithoutAnAgent) {
    const DirectWalkCase& c = GetParam();
    mover->loop = c.loop;
    mover->pathContainer = &Path(c.points);
    mover->StartMoveFrom(c.startAt);
    world.RunSeconds(c.seconds);
    // Guards the iterator arithmetic on the next line, which would run past the end of a shorter
    // list.
    ASSERT_GE(reached.size(), c.reached.size());
    EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + c.reached.size()), c.reached);
    EXPECT_EQ(mover->IsMoving(), c.stillMoving);
    // A looping walker may have gone further than the listed arrivals, so exact counts apply only
    // to a walk that has finished.
    if (!c.stillMoving) {
        EXPECT_EQ(reached.size(), c.reached.size());
        EXPECT_EQ(ends, 1);
        EXPECT_LE(Ground(Position(), c.points.back()), mover->reachDistance + 1e-3f);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "NavMeshAgent"));
}

// At speed 3 the "Once" path of 18 m takes 6 s of its 8. "FromPartWay" goes about 12.7 m straight
// to waypoint 1 and 9 m more, roughly 7.2 s of its 8.
INSTANTIATE_TEST_SUITE_P(
    Paths, WaypointDirectWalkTest,
    ::testing::Values(
        DirectWalkCase{"Once", {{6, 0, 0}, {6, 0, 6}, {0, 0, 6}}, false, 0, 8, {0, 1, 2}, false},
        DirectWalkCase{
            "Looping", {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}}, true, 0, 16, {0, 1, 2, 0, 1, 2, 0}, true},
        DirectWalkCase{
            "FromPartWay", {{0, 0, 9}, {9, 0, 9}, {9, 0, 0}}, false, 1, 8, {1, 2}, false},
        // Waypoints already within reach are each still reported, one a frame, none skipped.
        DirectWalkCase{"DenseWaypoints",
                       {{0, 0, 0.02f}, {0, 0, 0.04f}, {0, 0, 0.06f}, {0, 0, 3}},
                       false,
                       0,
                       3,
                       {0, 1, 2, 3},
                       false}),
    [](const auto& info) { return info.param.name; });

TEST_F(WaypointDirectTest, GoesAtItsSpeedKeepsItsHeightAndFacesTheWayItWalks) {
    // The waypoints lie at y = 0, so a walker that also moved vertically would sink from this
    // height.
    walker.GetTransform().SetPosition({0, 2, 0});
    auto& animator = world.CreateObject("Figure", &walker).AddComponent<engine::Animator>();
    mover->pathContainer = &Path({{0, 0, 20}, {20, 0, 20}});
    mover->StartMove();
    world.RunSeconds(1);
    EXPECT_NEAR(Position().z, 3, 1e-3f);
    EXPECT_FLOAT_EQ(Position().y, 2);
    EXPECT_NEAR(animator.GetFloat("speed"), 3, 1e-3f);
    const glm::vec3 forward = walker.GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1, 1e-4f);
    EXPECT_NEAR(forward.x, 0, 1e-4f);

    // Round the corner it turns to the next waypoint.
    world.RunSeconds(7);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    EXPECT_NEAR(walker.GetTransform().Forward().x, 1, 1e-3f);

    mover->Stop();
    world.RunFrames(2);
    const glm::vec3 halted = Position();
    world.RunSeconds(1);
    // Exact equality holds here because no agent is there to coast or settle.
    EXPECT_EQ(Position(), halted);
    EXPECT_EQ(animator.GetFloat("speed"), 0);
}

TEST_F(WaypointDirectTest, ACrawlHoldsTheWalkerThenCrawlsOnAtCrawlingSpeed) {
    mover->pathContainer = &Path({{0, 0, 30}});
    mover->StartMove();
    world.RunSeconds(1);
    const float startZ = Position().z;
    mover->StartCrawl();
    // The hold lasts 2.5 s, or 150 frames. The walker may not move at all during it, hence the
    // exact comparison of z.
    world.RunFrames(149);  // just short of the pause
    EXPECT_TRUE(mover->IsPaused());
    EXPECT_EQ(Position().z, startZ);
    world.RunFrames(1);
    EXPECT_FALSE(mover->IsPaused());
    world.RunSeconds(2);
    // Two seconds at the crawling speed of 0.6 give 1.2 m. Walking on at speed 3 would give 6.
    EXPECT_NEAR(Position().z - startZ, 2 * 0.6f, 0.02f);
}

// Frames of 1/60 s: 60 frames are one second of game time.
class WaypointCrawlTest : public WaypointMoverTest {
  protected:
    explicit WaypointCrawlTest(bool onMesh = false) {
        // The mesh has to be there before StartMove() below, so that the agent sets off on it.
        if (onMesh) BuildMesh();
        animator = &world.CreateObject("Figure", &walker).AddComponent<engine::Animator>();
        mover->pathContainer = &Path({{0, 0, 30}});
        mover->StartMove();
        // Gets the walker under way, so the crawl interrupts a walk and not a standing start.
        world.RunSeconds(1);
    }
    engine::Animator* animator = nullptr;
};

class WaypointCrawlTimingTest : public WaypointCrawlTest,
                                public ::testing::WithParamInterface<bool> {
  protected:
    // The parameter is already available while the fixture is constructed, so it can pick the
    // ground here.
    WaypointCrawlTimingTest() : WaypointCrawlTest(GetParam()) {}
};

TEST_P(WaypointCrawlTimingTest, ACrawlReelsPausesThenCrawlsOnAtItsOwnPace) {
    const float startZ = Position().z;
    mover->StartCrawl();
    // The reaction is triggered inside StartCrawl(), while the crawl flag waits for the one-second
    // mark.
    EXPECT_TRUE(animator->GetTrigger("hit"));
    EXPECT_FALSE(animator->GetBool("crawl"));

    world.RunFrames(59);  // just short of one second
    EXPECT_EQ(mover->speed, 4);
    EXPECT_FALSE(animator->GetBool("crawl"));
    world.RunFrames(1);  // one second: the crawl set takes over at crawling speed
    EXPECT_FLOAT_EQ(mover->speed, 0.6f);
    // The agent has its own speed, and changing only the mover's would leave it walking at the old
    // pace.
    EXPECT_FLOAT_EQ(agent->speed, 0.6f);
    EXPECT_TRUE(animator->GetBool("crawl"));

    // 60 + 89 = 149 frames since the crawl began; the next one completes the 150 of the pause.
    world.RunFrames(89);  // just short of two and a half seconds: still held
    EXPECT_TRUE(mover->IsPaused());
    // An agent on a mesh may shift slightly while held, so a small tolerance replaces exact
    // equality.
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
    // The mover remembers that it has crawled, so this call must neither trigger the reaction nor
    // restart the pause.
    mover->StartCrawl();
    EXPECT_FALSE(animator->GetTrigger("hit"));
    // 2.51 s after the first call, just past its pause of 2.5. A pause begun anew at 1.5 s would
    // last until 4.
    world.RunSeconds(1.01);
    // The pause was not lengthened by the second call.
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_TRUE(animator->GetBool("crawl"));
    EXPECT_TRUE(mover->HasCrawled());
}

TEST_F(WaypointCrawlTest, AWalkerStoppedMidReelDoesNotGetUpToCrawl) {
    mover->StartCrawl();
    // Halfway to the one-second switch, so the change to crawling is still pending and Stop() has
    // to cancel it.
    world.RunSeconds(0.5);
    mover->Stop();
    world.RunSeconds(3);
    EXPECT_FALSE(animator->GetBool("crawl"));
    EXPECT_EQ(mover->speed, 4);
    EXPECT_FALSE(mover->IsMoving());
    // Stopping during the pause must not leave the agent flagged as stopped.
    EXPECT_FALSE(agent->isStopped);
}

TEST_F(WaypointCrawlTest, StatesNamedByTheSetsAreCrossFadedInto) {
    mover->hitReactionSet = {"reel", 0.1f, "", ""};
    // The first two fields name the state and its fade time; the last names the bool to set, here
    // "legs_gone".
    mover->crawlSet = {"crawl_state", 0.2f, "", "legs_gone"};
    mover->StartCrawl();
    // Read without running a frame: the new state counts as current as soon as the fade begins.
    EXPECT_EQ(animator->GetCurrentStateName(), "reel");
    world.RunSeconds(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "crawl_state");
    EXPECT_TRUE(animator->GetBool("legs_gone"));
}

}  // namespace
}  // namespace kits
