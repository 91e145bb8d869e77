/*
 * Lets a Wanderer walk about on a flat floor and watches its agent, its position and the speed it
 * passes to the animator. The fixture lays the floor, a test builds the navigation mesh from it if
 * it wants one, and Walker then adds the figure. Without a mesh or an agent the same component has
 * to stay where it is.
 */
#include "engine/showcase/wanderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"

namespace engine {
namespace {

class WandererTest : public ::testing::Test {
  protected:
    WandererTest() {
        RegisterEngineTypes();
        InstallNavigationModule(world);
        Object& floor = world.CreateObject("Floor");
        // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0. It reaches 20 m each
        // way, well past the walker's radius of 8.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = floor.AddComponent<BoxCollider>();
        box.size = {40, 1, 40};
        box.isStatic = true;
    }

    // A walker at the origin with its figure's animator on a child, as the proving ground has.
    Wanderer& Walker() {
        // Also sets the fixture's animator, so call this before reading it. The animator sits on a
        // child, so the Wanderer has to look below its own object to find it.
        Object& walker = world.CreateObject("Walker");
        walker.AddComponent<NavMeshAgent>().speed = 2;
        animator = &world.CreateObject("Figure", &walker).AddComponent<Animator>();
        Wanderer& wanderer = walker.AddComponent<Wanderer>();
        wanderer.radius = 8;
        wanderer.minPause = 0.2f;
        wanderer.maxPause = 0.5f;
        return wanderer;
    }

    World world;
    Animator* animator = nullptr;
};

TEST_F(WandererTest, WalksToOneReachablePointAfterAnotherWithinItsRadiusAndSaysHowFast) {
    // The mesh has to exist before the walker asks for a path; the floor is already there from the
    // constructor.
    NavigationSystem::BuildNow(world);
    Wanderer& wanderer = Walker();
    NavMeshAgent& agent = *wanderer.GetComponent<NavMeshAgent>();
    std::vector<glm::vec3> destinations;
    float fastestReported = 0;
    // This is 40 seconds. The longest leg, 16 m across the circle at 2 m/s, takes about 8 seconds
    // plus a pause of at most 0.5, so at least four legs fit.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        world.Step();
        // A path lasts for many frames, so a destination is noted only when it differs from the
        // last one.
        if (agent.HasPath() &&
            (destinations.empty() || destinations.back() != agent.GetDestination())) {
            destinations.push_back(agent.GetDestination());
        }
        fastestReported = std::max(fastestReported, animator->GetFloat("speed"));
        const glm::vec3 p = wanderer.GetTransform().GetPosition();
        // The walker itself gets a metre of slack, while the points it picks are held to the
        // radius below.
        ASSERT_LE(glm::length(glm::vec2(p.x, p.z)), wanderer.radius + 1) << "frame " << frame;
    }
    EXPECT_GE(destinations.size(), 3u) << "keeps picking new points after arriving";
    for (const glm::vec3& d : destinations) {
        EXPECT_LE(glm::length(glm::vec2(d.x, d.z)), wanderer.radius + 0.01f);
    }
    EXPECT_NEAR(fastestReported, 2, 0.3f) << "the animator hears the agent's ground speed";
}

TEST_F(WandererTest, WithoutANavigationMeshOrAnAgentItStandsStillWithoutFailing) {
    Wanderer& wanderer = Walker();  // no mesh built
    world.RunFrames(300);
    EXPECT_FALSE(wanderer.GetComponent<NavMeshAgent>()->HasPath());

    // Capturing starts before the component is added, so the warning is caught whether it comes on
    // adding or on a later frame.
    LogCapture log;
    Object& lone = world.CreateObject("Lone");
    lone.AddComponent<Wanderer>();
    world.RunFrames(10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no NavMeshAgent"));
    EXPECT_EQ(lone.GetTransform().GetPosition(), glm::vec3(0));
}

}  // namespace
}  // namespace engine
