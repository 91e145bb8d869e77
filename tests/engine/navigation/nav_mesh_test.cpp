/*
 * Builds navigation meshes from small box, sphere and terrain layouts, then checks the paths found
 * on them and the way agents walk them. The geometry and any settings component go into the world
 * first, then Build bakes what is there, and only then are agents added and frames stepped, so a
 * change made after Build needs another Build to count. Time is counted in frames, 60 to the
 * second. Positions are mostly compared with Ground, which ignores height, and height is checked
 * on its own where it matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "tests/engine/navigation/nav_test_world.h"

namespace engine {
namespace {

using nav_test::NavWorld;

// A 40 m square of floor split by a wall 1 m thick along z from -10 to 10 at x = 0.
class WallWorld : public NavWorld {
  protected:
    // The wall covers x from -0.5 to 0.5 and z from -10 to 10, while the floor runs to 20 on each
    // side. That leaves open ground past both ends of the wall, so a detour exists.
    WallWorld() {
        Floor({0, 0, 0}, {40, 40});
        Wall({0, 0, 0}, 1, 20);
    }
    // The margin widens the wall's footprint on every side, so a point that merely comes too close
    // counts as inside. With 0.15 the tested strip is |x| < 0.65 and |z| < 10.15. Height is
    // ignored.
    static bool InsideWall(glm::vec3 p, float margin) {
        return std::abs(p.x) < 0.5f + margin && std::abs(p.z) < 10 + margin;
    }
};

// Corners alone could lie clear of the wall while the leg between them crosses it, so each leg is
// sampled at 51 evenly spaced points, both ends included. The lengths of the legs are summed on
// the way for the final check.
TEST_F(WallWorld, PathBendsAroundTheWallAndNeverThroughIt) {
    NavMesh& mesh = Build();
    const NavPath path = mesh.FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight path would cross the wall";
    EXPECT_LT(Ground(path.corners.front(), {-5, 0, 0}), 0.1f);
    EXPECT_LT(Ground(path.corners.back(), {5, 0, 0}), 0.1f);
    float length = 0;
    for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i], b = path.corners[i + 1];
        length += Ground(a, b);
        for (int s = 0; s <= 50; ++s) {
            const glm::vec3 p = a + (b - a) * (static_cast<float>(s) / 50);
            EXPECT_FALSE(InsideWall(p, 0.15f)) << "segment " << i << " at " << p.x << ", " << p.z;
        }
    }
    // Around an end of the wall: at least twice the hypotenuse to (±0.9, 10.4).
    EXPECT_GT(length, 2 * std::hypot(4.1f, 10.4f) - 0.5f);
}

// The expected distance is about 22.4 m less 1 m of slack, so a remaining distance measured
// straight to the goal (10 m) fails at once. Two frames are enough for the path request to be
// answered.
TEST_F(WallWorld, AgentWalksAroundTheWallToItsDestination) {
    NavMesh& mesh = Build();
    ASSERT_FALSE(mesh.IsEmpty());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    world.RunFrames(2);
    EXPECT_FALSE(agent.pathPending);
    // Along the path around the wall's end, not the 10 m straight across.
    EXPECT_GT(agent.remainingDistance, 2 * std::hypot(4.1f, 10.4f) - 1);
    // The walk is stepped here and not through WalkUntilArrived because every frame's position has
    // to be tested against the wall and the floor. The loop ends after 20 s at the latest; the i >
    // 10 term makes it take at least 11 steps, so a small distance in the first frames cannot end
    // it early.
    bool touched = false;
    float highest = 0;
    for (int i = 0; i < 20 * 60 && !(agent.HasPath() && agent.remainingDistance < 0.06f &&
                                     !agent.pathPending && i > 10);
         ++i) {
        world.Step();
        const glm::vec3 p = agent.GetTransform().GetPosition();
        touched = touched || InsideWall(p, 0.2f);
        highest = std::max(highest, std::abs(p.y));
    }
    const glm::vec3 end = agent.GetTransform().GetPosition();
    EXPECT_FALSE(touched) << "the agent cut through the wall";
    EXPECT_LT(Ground(end, {5, 0, 0}), 0.2f);
    EXPECT_LT(highest, 0.25f) << "follows the floor's surface";
    // One more second shows that the agent has come to rest and does not drift or circle around
    // the goal.
    world.RunFrames(60);
    EXPECT_LT(glm::length(agent.GetVelocity()), 0.01f) << "stays at the destination";
}

// Rooms either side of a wall, joined by a doorway 1.6 m wide.
class DoorwayWorld : public NavWorld {
  protected:
    DoorwayWorld() {
        Floor({0, 0, 0}, {30, 30});
        Wall({0, 0, -7.9f}, 1, 14.2f);  // z from -15 to -0.8 (then the doorway)
        Wall({0, 0, 7.9f}, 1, 14.2f);   // z from 0.8 to 15 (walls meet the floor's edge)
    }
};

// The doorway is the only link between the rooms, so whether the path is complete depends on the
// agent radius alone. The settings are added between two builds: the first uses the defaults, the
// second picks up the component found in the scene.
TEST_F(DoorwayWorld, SettingsInTheSceneDecideWhoFitsThroughTheDoorway) {
    // Wide enough for a person (radius 0.4 leaves 0.8 m free) but not for radius 1 (a 2 m gap).
    EXPECT_TRUE(Build().FindPath({-5, 0, 0}, {5, 0, 0}).complete);
    auto& settings = world.CreateObject("Navigation").AddComponent<NavMeshSettings>();
    settings.agentRadius = 1;
    const NavPath path = Build().FindPath({-5, 0, 0}, {5, 0, 0});
    EXPECT_FALSE(path.complete);
    // This has to be an ASSERT, since calling back() on an empty vector on the next line is
    // undefined.
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, -0.5f) << "ends on the near side";
}

// The goal lies in a closed yard, so the path is partial and the agent must treat the end of that
// path as its arrival point.
TEST_F(NavWorld, UnreachableIslandStopsTheAgentAtTheNearestPointAndLogsOnce) {
    Floor({0, 0, 0}, {40, 20});
    // A walled yard around (10, 0, 0), 5 m across and 9 m long.
    Wall({7, 0, 0}, 1, 11);
    Wall({13, 0, 0}, 1, 11);
    Wall({10, 0, -5}, 7, 1);
    Wall({10, 0, 5}, 7, 1);
    Build();
    LogCapture log;
    NavMeshAgent& agent = Agent({-10, 0, 0});
    // The goal is 3 m from the outer face of the west wall (x = 6.5) and 4 m from that of the east
    // wall (x = 13.5). At x = 10 both would be 3.5 m away and the side chosen would be a tie.
    agent.SetDestination({9.5f, 0, 0});  // nearer the west wall than the east
    WalkUntilArrived(agent, 20);
    // Two seconds of standing at the end of the partial path give a repeated warning the chance to
    // show up in the count below.
    world.RunFrames(120);
    const glm::vec3 end = agent.GetTransform().GetPosition();
    // Outside the west wall (x = 6.5), as near the island as the radius allows.
    EXPECT_LT(end.x, 6.5f);
    EXPECT_GT(end.x, 5);
    EXPECT_LT(std::abs(end.z), 1.0f);
    EXPECT_LT(glm::length(agent.GetVelocity()), 0.01f);
    EXPECT_LT(agent.remainingDistance, 0.1f) << "measured to the reachable point";
    int lines = 0;
    for (const auto& line : log.Entries())
        lines += line.text.find("cannot be reached") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Walker"));
}

// The agent starts 1.5 m above the floor. A single frame must bring it down to the mesh while x
// and z stay within a centimetre.
TEST_F(NavWorld, AgentSnapsOntoTheMeshFromAFewMetresAway) {
    Floor({0, 0, 0}, {20, 20});
    Build();
    NavMeshAgent& agent = Agent({2, 1.5f, 3});
    world.Step();
    const glm::vec3 p = agent.GetTransform().GetPosition();
    EXPECT_NEAR(p.y, 0, 0.2f);
    EXPECT_NEAR(p.x, 2, 0.01f);
    EXPECT_NEAR(p.z, 3, 0.01f);
}

// The comparisons with the start position and zero velocity are exact: an agent without a mesh
// under it must not move at all.
TEST_F(NavWorld, AgentOffTheMeshStandsStillLogsOnceAndWalksOnceWarpedOntoIt) {
    Floor({0, 0, 0}, {20, 20});
    Build();
    LogCapture log;
    NavMeshAgent& agent = Agent({100, 0, 100});
    agent.SetDestination({0, 0, 0});
    world.RunFrames(60);
    EXPECT_EQ(agent.GetTransform().GetPosition(), glm::vec3(100, 0, 100));
    EXPECT_EQ(agent.GetVelocity(), glm::vec3(0));
    // A second destination must not bring a second warning, because the message concerns where the
    // agent stands and not where it is sent. Compare the next test, where the destination is at
    // fault and a new one is logged again.
    agent.SetDestination({1, 0, 0});
    world.RunFrames(30);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "off the mesh, said once";
    EXPECT_TRUE(log.Contains("off the navigation mesh"));

    agent.Warp({3, 0, 3});
    // The destination is set after the warp, so the walk starts from a position on the mesh.
    agent.SetDestination({-3, 0, -3});
    WalkUntilArrived(agent, 10);
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), {-3, 0, -3}), 0.2f);
}

TEST_F(NavWorld, DestinationOffTheMeshKeepsTheAgentInPlaceAndLogsOncePerDestination) {
    Floor({0, 0, 0}, {20, 20});
    Build();
    NavMeshAgent& agent = Agent({0, 0, 0});
    // One frame settles the agent on the mesh before the log is captured, so the count covers what
    // the destinations cause.
    world.Step();
    LogCapture log;
    // Setting the same unreachable point three times over 60 frames counts as one destination and
    // gives one warning. The capture keeps running, so the different point set afterwards raises
    // the total to 2.
    for (int i = 0; i < 3; ++i) {
        agent.SetDestination({50, 0, 50});
        world.RunFrames(20);
    }
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), {0, 0, 0}), 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    agent.SetDestination({-60, 0, 0});
    world.RunFrames(5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "a new destination is worth a new line";
}

// The limits follow from the settings: in 0.25 s the agent may turn 90 × 0.25 = 22.5 degrees and
// reach 2 × 0.25 = 0.5 m/s, each with a little slack. The lower bound of 10 degrees proves that it
// turns at all.
TEST_F(NavWorld, TurnsAtItsAngularSpeedAndSpeedsUpAtItsAcceleration) {
    Floor({0, 0, 0}, {40, 40});
    Build();
    NavMeshAgent& agent = Agent({0, 0, 0});  // faces +z
    agent.angularSpeed = 90;
    agent.acceleration = 2;
    agent.SetDestination({0, 0, -15});  // straight behind
    world.RunFrames(15);                // 0.25 s
    const glm::vec3 forward = agent.GetTransform().Forward();
    // The agent starts out facing +z, so forward.z is the cosine of the angle turned, whichever
    // way round it went. The clamp keeps a value rounded to just over 1 from turning acos into
    // NaN.
    const float turned = glm::degrees(std::acos(std::clamp(forward.z, -1.0f, 1.0f)));
    EXPECT_GT(turned, 10);
    EXPECT_LT(turned, 22.5f + 1);
    EXPECT_LE(glm::length(agent.GetVelocity()), 2 * 0.25f + 0.05f);
    world.RunFrames(6 * 60);
    EXPECT_NEAR(agent.GetTransform().Forward().z, -1, 0.05f) << "faces the way it went";
}

// WalkUntilArrived adds the stopping distance to its own limit, so it returns once the agent rests
// within 3.06 m of the goal. The lower bound catches an agent that brakes too late and slides in
// closer.
TEST_F(NavWorld, StopsAtTheStoppingDistance) {
    Floor({0, 0, 0}, {40, 40});
    Build();
    NavMeshAgent& agent = Agent({-10, 0, 0});
    agent.stoppingDistance = 3;
    agent.SetDestination({10, 0, 0});
    WalkUntilArrived(agent, 15);
    world.RunFrames(60);
    const float left = Ground(agent.GetTransform().GetPosition(), {10, 0, 0});
    EXPECT_GT(left, 2.8f);
    EXPECT_LT(left, 3.3f);
}

TEST_F(NavWorld, IsStoppedHoldsTheAgentAndReleasingItCarriesOn) {
    Floor({0, 0, 0}, {40, 40});
    Build();
    NavMeshAgent& agent = Agent({-10, 0, 0});
    agent.SetDestination({10, 0, 0});
    world.RunFrames(60);
    agent.isStopped = true;
    // The agent gets a second to come to a halt before its position is noted; measuring from the
    // moment isStopped is set would count the braking as movement.
    world.RunFrames(60);
    const glm::vec3 held = agent.GetTransform().GetPosition();
    world.RunFrames(30);
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), held), 0.01f);
    agent.isStopped = false;
    // No new destination is given: the agent has to remember the old one through the stop.
    WalkUntilArrived(agent, 15);
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), {10, 0, 0}), 0.2f);
}

// The 100 m floor needs seven tiles of 16 m along x, so the 90 m walk crosses several borders and
// fails if neighbouring tiles are not linked. At 6 m/s it takes about 15 s, half the time allowed.
TEST_F(NavWorld, CrossesTileBorders) {
    Floor({0, 0, 0}, {100, 8});
    auto& settings = world.CreateObject("Navigation").AddComponent<NavMeshSettings>();
    settings.tileSize = 16;
    NavMesh& mesh = Build();
    EXPECT_GE(mesh.TileCount(), 6);
    const NavPath path = mesh.FindPath({-45, 0, 0}, {45, 0, 0});
    EXPECT_TRUE(path.complete);
    NavMeshAgent& agent = Agent({-45, 0, 0});
    agent.speed = 6;
    agent.SetDestination({45, 0, 0});
    WalkUntilArrived(agent, 30);
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), {45, 0, 0}), 0.2f);
}

TEST_F(NavWorld, ATerrainsColliderAddsNoGroundOfItsOwn) {
    Object& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({-30, 0, -30});
    Terrain& terrain = ground.AddComponent<Terrain>();
    terrain.size = {60, 6, 60};
    terrain.resolution = 61;
    terrain.Rebuild();
    // Marked static by an author: still only the terrain's own triangles may be walked on, not
    // the collider's solid block below the surface.
    ground.AddComponent<TerrainCollider>().isStatic = true;
    NavMesh& mesh = Build();
    for (const glm::vec2 at : {glm::vec2{-20, -15}, glm::vec2{0, 0}, glm::vec2{12, 18}}) {
        glm::vec3 onMesh;
        const float height = terrain.HeightAt(at.x, at.y);
        ASSERT_TRUE(mesh.SamplePosition({at.x, height, at.y}, 1, &onMesh));
        // The height is read again at the point returned, since on a slope the nearest mesh point
        // may lie a little to the side of the one asked for.
        EXPECT_NEAR(onMesh.y, terrain.HeightAt(onMesh.x, onMesh.z), 0.3f) << at.x << ", " << at.y;
    }
}

TEST_F(NavWorld, TerrainGroundIsWalkable) {
    Object& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({-30, 0, -30});
    Terrain& terrain = ground.AddComponent<Terrain>();
    terrain.size = {60, 3, 60};
    terrain.resolution = 61;
    terrain.Rebuild();
    NavMesh& mesh = Build();
    ASSERT_FALSE(mesh.IsEmpty());
    glm::vec3 onMesh;
    ASSERT_TRUE(mesh.SamplePosition({5, terrain.HeightAt(5, 5) + 1, 5}, 2, &onMesh));
    EXPECT_NEAR(onMesh.y, terrain.HeightAt(onMesh.x, onMesh.z), 0.3f);

    NavMeshAgent& agent = Agent({-20, terrain.HeightAt(-20, -20), -20});
    agent.SetDestination({20, terrain.HeightAt(20, 20), 20});
    float worst = 0;
    // The distance over the ground decides the arrival, so the goal's y of 0 does no harm. Each
    // frame's gap to the terrain is recorded, because checking only the end would miss an agent
    // that cuts through a hill or floats over a dip.
    for (int i = 0; i < 30 * 60 && Ground(agent.GetTransform().GetPosition(), {20, 0, 20}) > 0.2f;
         ++i) {
        world.Step();
        const glm::vec3 p = agent.GetTransform().GetPosition();
        worst = std::max(worst, std::abs(p.y - terrain.HeightAt(p.x, p.z)));
    }
    EXPECT_LT(Ground(agent.GetTransform().GetPosition(), {20, 0, 20}), 0.2f);
    EXPECT_LT(worst, 0.35f) << "keeps to the terrain's surface";
}

// One way of making the floor useless for the mesh. The name becomes the suffix of the test's
// name, so it has to be unique and made of letters, digits or underscores; spoil is a plain
// function pointer, which only lambdas without captures convert to.
struct IgnoredCase {
    const char* name;
    void (*spoil)(BoxCollider& box);
};

class IgnoredGeometry : public NavWorld, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredGeometry, LeavesTheMeshEmptyAndAgentsWalkStraight) {
    BoxCollider& floor = Floor({0, 0, 0}, {20, 20});
    // The floor is spoiled before the build, so the mesh never sees it intact. The NoGround case
    // destroys the object, which is why the reference must not be used below this line.
    GetParam().spoil(floor);
    NavMesh& mesh = Build();
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).corners.empty());
    glm::vec3 out;
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5, &out));
    EXPECT_FALSE(mesh.RandomPoint(world.GetRandom(), &out));
    // On an empty mesh a ray counts as blocked, so a caller that asks for a clear line gets a no
    // and not a false all-clear.
    EXPECT_TRUE(mesh.Raycast({0, 0, 0}, {5, 0, 0}).hit);
    // Without anything to walk on, agents keep their straight line over the ground.
    NavMeshAgent& agent = Agent({0, 2, 0});
    // The goal is at y = 0 but the agent starts at 2 and has to stay there exactly: the
    // straight-line walk moves it in x and z only.
    agent.SetDestination({3, 0, 0});
    world.RunFrames(60);
    EXPECT_NEAR(agent.GetTransform().GetPosition().x, 3, 1e-3f);
    EXPECT_EQ(agent.GetTransform().GetPosition().y, 2);
}

// The floor is the sole collider in the world, so each case on its own must leave nothing to walk
// on. Layer 3 is left out here, while the next test shows that layer 1 is taken in.
INSTANTIATE_TEST_SUITE_P(
    Colliders, IgnoredGeometry,
    ::testing::Values(
        IgnoredCase{"Trigger", [](BoxCollider& b) { b.isTrigger = true; }},
        IgnoredCase{"NotStatic", [](BoxCollider& b) { b.isStatic = false; }},
        IgnoredCase{"OtherLayer", [](BoxCollider& b) { b.layer = 3; }},
        IgnoredCase{"Disabled", [](BoxCollider& b) { b.SetEnabled(false); }},
        IgnoredCase{"InactiveObject", [](BoxCollider& b) { b.GetGameObject().SetActive(false); }},
        IgnoredCase{"TooSteep",
                    [](BoxCollider& b) {
                        // A body diagonal upright: every face 54.7° from level.
                        b.GetTransform().SetEulerAngles({35.264f, 0, 45});
                    }},
        IgnoredCase{"NoGround",
                    [](BoxCollider& b) { b.GetWorld().DestroyImmediate(b.GetGameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The sphere's top is at -18 + 20 = 2. Where it passes y = 0 its cap is about 8.7 m in radius and
// slopes about 26 degrees, and it begins near x = 21, well clear of the floor that ends at x = 5.
TEST_F(NavWorld, EnvironmentLayerAndRoundCollidersAreWalkedOn) {
    Floor({0, 0, 0}, {10, 10}).layer = 1;
    Object& ball = world.CreateObject("Dome");
    ball.GetTransform().SetPosition({30, -18, 0});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 20;  // its cap rises 2 m above y = 0, gently enough to stand on
    sphere.isStatic = true;
    NavMesh& mesh = Build();
    glm::vec3 out;
    EXPECT_TRUE(mesh.SamplePosition({0, 0.5f, 0}, 1, &out));
    ASSERT_TRUE(mesh.SamplePosition({30, 2.5f, 0}, 1, &out));
    EXPECT_NEAR(out.y, 2, 0.3f);
}

// Path requests are rationed per frame, so after one step at least 150 less the quota must still
// be pending. Stepping more than once before counting would let further batches through and break
// that bound.
TEST_F(NavWorld, CrowdGrowsAndIsServedAFewRequestsAFrame) {
    Floor({0, 0, 0}, {60, 60});
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i) {  // a block of 30 × 5, 1.5 m apart, marching 25 m north
        const float x = -22 + 1.5f * static_cast<float>(i % 30);
        // The integer division gives the row, 0 to 4, and has to happen before the cast. The block
        // spans x from -22 to 21.5 and z from -20 to -14, so the goals reach z = 11 and stay on
        // the floor.
        const float z = -20 + 1.5f * static_cast<float>(i / 30);
        NavMeshAgent& agent = Agent({x, 0, z});
        agent.SetDestination({x, 0, z + 25});
        agents.push_back(&agent);
    }
    world.Step();
    int waiting = 0;
    for (NavMeshAgent* agent : agents) waiting += agent->pathPending;
    EXPECT_GE(waiting, 150 - NavigationSystem::kRequestsPerFrame);
    world.RunFrames(30 * 60);
    int arrived = 0;
    for (NavMeshAgent* agent : agents) {
        // The goals are 1.5 m apart, so 0.75 m is the widest limit at which an agent standing on a
        // neighbour's goal is still not counted.
        arrived += Ground(agent->GetTransform().GetPosition(), agent->GetDestination()) < 0.75f;
    }
    // Every one gets there, give or take the jostling of neighbours settling in.
    EXPECT_EQ(arrived, 150);
}

}  // namespace
}  // namespace engine
