// The story scenes as their levels meet the environment patches: switching a level on shows its
// patch alone, the sky, sun and navigation mesh in use are that patch's, and story two plays
// under its evening light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "gameplay_world.h"

namespace game::testing {
namespace {

// The children of Environment that are checked one by one. A patch missing from this list would
// not be noticed if it stayed on beside the right one.
constexpr const char* kPatches[] = {"KeepAndYard",  "Village", "ForestRoad", "RiverCrossing",
                                    "MountainPass", "Marsh",   "Fortress"};

// One level and what it must look like. The patch is spelled out for each case because the same
// index can mean different patches in the two stories.
struct StoryCase {
    const char* scene;
    int levelIndex;     // 0-based, as stored
    const char* patch;  // the one that must show
    bool evening;       // story two's light
};

// Gives each case a readable name, with the level counted from 1: index 6 of story one becomes
// StoryOneLevel7. The evening flag tells the stories apart, and names must stay unique and free of
// punctuation for the test framework.
std::string PrintName(const ::testing::TestParamInfo<StoryCase>& info) {
    return std::string(info.param.evening ? "StoryTwo" : "StoryOne") + "Level" +
           std::to_string(info.param.levelIndex + 1);
}

class StoryPatchTest : public GameplayTest, public ::testing::WithParamInterface<StoryCase> {
  protected:
    // The level is loaded before each test body, so the helpers below can look up its objects
    // straight away.
    void SetUp() override { Arrive(GetParam().scene, 1, GetParam().levelIndex); }

    engine::Object& Patch() { return Get(std::string("Environment/") + GetParam().patch); }

    // The directional lights that light the frame: enabled, on active objects.
    std::vector<engine::Light*> Suns() {
        std::vector<engine::Light*> suns;
        for (engine::Light* light : world->FindObjectsOfType<engine::Light>()) {
            if (light->type == engine::LightType::Directional && light->IsEnabled()) {
                suns.push_back(light);
            }
        }
        return suns;
    }
};

// Checks each patch in both directions: the expected one must be on and the others off. The sky in
// use must also sit under the expected patch, not merely exist.
TEST_P(StoryPatchTest, TheLevelShowsItsPatchAlone) {
    for (const char* name : kPatches) {
        EXPECT_EQ(Get(std::string("Environment/") + name).ActiveSelf(),
                  std::string(name) == GetParam().patch)
            << name;
    }
    const engine::Environment* sky = engine::Environment::Find(*world);
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->GetGameObject().IsChildOf(Patch())) << "the sky is the patch's own";
}

TEST_P(StoryPatchTest, EnemiesWalkThePatchShown) {
    engine::NavMesh* mesh = world->GetSystem<engine::NavigationSystem>()->GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    // Sites is searched for inside the shown patch, so the goal of the path belongs to the ground
    // being tested.
    engine::Object* sites = Patch().Find("Sites");
    ASSERT_NE(sites, nullptr);
    ASSERT_GT(sites->GetChildCount(), 0);
    // The site farthest along the route lies beyond the centre every patch shares: only the
    // shown patch's ground leads there.
    engine::Object* last = sites->Children().back();
    // This relies on the sites being stored in route order, with the farthest as the last child.
    const glm::vec3 site = last->GetTransform().GetPosition();
    const engine::NavPath path = mesh->FindPath({0, 0, -12}, site);
    EXPECT_TRUE(path.complete) << last->GetPath();
    ASSERT_FALSE(path.corners.empty());
    // The path ends on the mesh, which need not pass exactly through the site, so ending within
    // one unit of it is enough.
    EXPECT_LT(glm::distance(path.corners.back(), site), 1.0f) << last->GetPath();
}

TEST_P(StoryPatchTest, OneSunLightsTheLevelAtItsHourOfDay) {
    const std::vector<engine::Light*> suns = Suns();
    // Asserted before front() is used; a second sun, perhaps from a patch left on, would also fail
    // here.
    ASSERT_EQ(suns.size(), 1u);
    engine::Light& sun = *suns.front();
    EXPECT_TRUE(sun.GetGameObject().IsChildOf(Patch()));
    // The light's forward axis is the way its rays travel, so the negated y is the sine of the
    // sun's height. A forward y of -0.5 gives 30 degrees, a day sun; -0.2 gives about 11.5, an
    // evening one. The tests split the two at 18.
    const float elevation = glm::degrees(std::asin(-sun.GetTransform().Forward().y));
    if (GetParam().evening) {
        EXPECT_EQ(sun.GetGameObject().GetName(), "EveningSun");
        EXPECT_LT(elevation, 18) << "an evening sun is low";
        EXPECT_GT(sun.color.r, sun.color.b + 0.3f) << "and warm";
        const engine::Environment* sky = engine::Environment::Find(*world);
        ASSERT_NE(sky, nullptr);
        EXPECT_LT(sky->skyZenithColor.b, 0.5f) << "under a darkening sky";
    } else {
        EXPECT_EQ(sun.GetGameObject().GetName(), "Sun");
        EXPECT_GT(elevation, 18);
    }
}

// Covers both ends of story one and samples between them. KeepAndYard, MountainPass and Fortress
// return in story two, so the same patches are tested under both lights. ForestRoad and
// RiverCrossing appear here only as patches that must stay hidden.
INSTANTIATE_TEST_SUITE_P(Campaign, StoryPatchTest,
                         ::testing::Values(StoryCase{"StoryOne_Levels", 0, "KeepAndYard", false},
                                           StoryCase{"StoryOne_Levels", 1, "Village", false},
                                           StoryCase{"StoryOne_Levels", 6, "MountainPass", false},
                                           StoryCase{"StoryOne_Levels", 7, "Marsh", false},
                                           StoryCase{"StoryOne_Levels", 19, "Fortress", false},
                                           StoryCase{"StoryTwo_Levels", 0, "KeepAndYard", true},
                                           StoryCase{"StoryTwo_Levels", 17, "MountainPass", true},
                                           StoryCase{"StoryTwo_Levels", 10, "Fortress", true}),
                         PrintName);

}  // namespace
}  // namespace game::testing
