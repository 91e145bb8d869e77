// A headless world with the navigation module and helpers that lay out static boxes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine_types.h"

namespace engine::nav_test {

class NavWorld : public ::testing::Test {
  protected:
    explicit NavWorld(WorldOptions options = {}) : world(std::move(options)) {
        RegisterEngineTypes();
        InstallNavigationModule(world);
    }

    // A static box centred at `center` with full edges `size`.
    BoxCollider& Box(const char* name, glm::vec3 center, glm::vec3 size) {
        Object& object = world.CreateObject(name);
        object.GetTransform().SetPosition(center);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isStatic = true;
        return box;
    }
    // Ground whose top is at y = 0.
    BoxCollider& Floor(glm::vec3 center, glm::vec2 size) {
        return Box("Floor", {center.x, -0.5f, center.z}, {size.x, 1, size.y});
    }
    // A wall 3 m high standing on the ground.
    BoxCollider& Wall(glm::vec3 center, float sizeX, float sizeZ) {
        return Box("Wall", {center.x, 1.5f, center.z}, {sizeX, 3, sizeZ});
    }
    NavMeshAgent& Agent(glm::vec3 position, const char* name = "Walker") {
        Object& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    NavMesh& Build(int workers = 0) {
        NavMesh* mesh = NavigationSystem::BuildNow(world, workers).GetNavMesh();
        EXPECT_NE(mesh, nullptr);
        return *mesh;
    }
    // Steps until the agent arrives (or `seconds` pass); the frames taken.
    int WalkUntilArrived(NavMeshAgent& agent, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 1; i <= frames; ++i) {
            world.Step();
            if (!agent.pathPending && agent.remainingDistance <= agent.stoppingDistance + 0.06f &&
                glm::length(agent.GetVelocity()) < 0.01f) {
                return i;
            }
        }
        return frames;
    }
    static float Ground(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    World world;
};

}  // namespace engine::nav_test
