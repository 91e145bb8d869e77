#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/json_file.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_module.h"
#include "kits/waypoints/register_waypoints_types.h"
#include "kits/waypoints/waypoint_mover.h"

namespace kits {
namespace {

// A level author's walker as scene data: its path among its own children, its animation sets
// named by the figure's controller parameters, and its waypoints reported to an event list.
constexpr const char* kPatrol = R"({
  "root": { "name": "Patrol", "children": [
    { "name": "Route", "components": [ { "type": "WaypointPath" } ], "children": [
      { "name": "A", "transform": { "position": [0, 0, 2] } },
      { "name": "B", "transform": { "position": [2, 0, 2] } } ] },
    { "name": "Guard", "components": [
      { "type": "NavMeshAgent" },
      { "type": "Animator" },
      { "type": "WaypointMover", "pathContainer": "Patrol/Route", "speed": 3, "loop": true,
        "reachDistance": 0.25, "moveOnStart": true, "crawlSpeed": 0.4,
        "hitReactionSet": { "state": "stagger", "fade": 0.05 },
        "crawlSet": { "flag": "crippled" },
        "onPathEnd": [ { "target": "Patrol/Guard", "method": "Stop" } ] } ] } ] }
})";

TEST(WaypointSceneDataTest, AWalkerSetUpInDataWalksItsRouteAndObeysItsEvents) {
    engine::RegisterEngineTypes();
    RegisterWaypointsTypes();
    engine::World world;
    engine::InstallSceneModule(world);
    engine::Json root;
    std::string error;
    ASSERT_TRUE(engine::ParseJsonText(kPatrol, "patrol", &root, &error)) << error;
    std::vector<engine::LoadError> errors;
    engine::Object& patrol =
        engine::Instantiate(world, engine::Prefab(root["root"], "patrol", "patrol"), {0, 0, 0},
                            glm::quat(1, 0, 0, 0), nullptr, &errors);
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    auto* mover = patrol.Find("Guard")->GetComponent<WaypointMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->hitReactionSet.state, "stagger");
    EXPECT_EQ(mover->crawlSet.flag, "crippled");
    EXPECT_EQ(mover->crawlSet.state, "");

    world.RunSeconds(3);
    // Looping, but the event list stops it at the end of the first round.
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(mover->CurrentWaypoint(), 1);
    glm::vec3 at = patrol.Find("Guard")->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 2, 0.3f);
    EXPECT_NEAR(at.z, 2, 0.3f);
}

}  // namespace
}  // namespace kits
