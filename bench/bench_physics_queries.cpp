// Query-heavy physics work: (a) 1,000 character moves among 1,000 static crates and 1,000 moving
// balls, with the fixed step's contact pass, per step; (b) one nearest raycast among 10,000
// colliders. Both should cost what is near the query, not what is in the world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Object;

// Builds physics worlds from fixed random seeds and times work inside them. CrowdScene keeps a
// world together with its balls and walkers, and each timed pass moves the balls, runs one fixed
// step and then moves the walkers. The raycast benchmark fills a plain world, runs a single fixed
// step and from then on only queries. Both take the side of their square from SideFor, so the
// number of neighbours around a query stays about the same when the count grows.
constexpr float kSpacing = 3.0f;  // average distance between neighbours on the ground plane

// Gives each object 9 square units of ground: 1,000 objects get a side of about 95, and 10,000 get
// 300.
float SideFor(int count) {
    return std::sqrt(static_cast<float>(count)) * kSpacing;
}

// The raw pointers refer to things the world member owns, so they are good only as long as this
// scene lives. Entry i of balls and entry i of home belong together and must be added in step.
struct CrowdScene {
    engine::World world;
    engine::PhysicsSystem* physics = nullptr;
    std::vector<Object*> balls;
    std::vector<glm::vec3> home;
    std::vector<engine::CharacterController*> walkers;

    explicit CrowdScene(int count) {
        physics = &world.AddSystem<engine::PhysicsSystem>();
        std::mt19937 rng(7);
        const float side = SideFor(count);
        std::uniform_real_distribution<float> across(0.0f, side);
        Object& floor = world.CreateObject("Floor");
        // The floor is 1 thick and centred at -0.5, so its top lies at height 0, where the walkers
        // start. The extra 20 in its size leaves a margin of 10 beyond each edge.
        floor.GetTransform().SetPosition({side / 2, -0.5f, side / 2});
        auto& ground = floor.AddComponent<engine::BoxCollider>();
        ground.size = {side + 20, 1, side + 20};
        ground.isStatic = true;
        for (int i = 0; i < count; ++i) {
            Object& crate = world.CreateObject("Crate");
            crate.GetTransform().SetPosition({across(rng), 0.5f, across(rng)});
            crate.AddComponent<engine::BoxCollider>().isStatic = true;
        }
        for (int i = 0; i < count; ++i) {
            Object& ball = world.CreateObject("Ball");
            glm::vec3 p{across(rng), 0.5f, across(rng)};
            ball.GetTransform().SetPosition(p);
            // Even-numbered balls are triggers and odd ones solid, so the contact pass meets both
            // kinds.
            ball.AddComponent<engine::SphereCollider>().isTrigger = (i % 2 == 0);
            balls.push_back(&ball);
            home.push_back(p);
        }
        for (int i = 0; i < count; ++i) {
            Object& walker = world.CreateObject("Walker");
            walker.GetTransform().SetPosition({across(rng), 0.0f, across(rng)});
            auto& controller = walker.AddComponent<engine::CharacterController>();
            controller.radius = 0.4f;
            controller.height = 1.8f;
            // Half the height, so the shape reaches from the object's own position up to 1.8.
            controller.center = {0, 0.9f, 0};
            walkers.push_back(&controller);
        }
    }

    // Puts each ball on a circle of radius 1 around its home. The position is computed from the
    // frame number, not added to the last one, so balls do not drift away over a long run. Adding
    // the index to the phase keeps them from all moving the same way.
    void MoveBalls(int frame) {
        const float phase = 0.1f * static_cast<float>(frame);
        for (size_t i = 0; i < balls.size(); ++i) {
            glm::vec3 offset{std::sin(phase + i), 0.0f, std::cos(phase + i)};
            balls[i]->GetTransform().SetPosition(home[i] + offset);
        }
    }

    // Each walker circles at walking pace (5 m/s over a 0.02 s step) with gravity pulling down.
    void Walk(int frame) {
        // The heading turns 0.05 radians a frame, so an unobstructed walker closes its circle in
        // about 126 frames, with a radius of 0.1 / 0.05 = 2.
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float heading = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
            walkers[i]->Move({0.1f * std::sin(heading), -0.2f, 0.1f * std::cos(heading)});
        }
    }
};

void BM_CharacterMovesPerStep(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        // The balls move before the step so that it works on this frame's positions.
        scene.MoveBalls(frame);
        scene.physics->FixedStep(scene.world);
        scene.Walk(frame);
        ++frame;
    }
    state.counters["colliders"] = static_cast<double>(scene.physics->ColliderCount());
}
BENCHMARK(BM_CharacterMovesPerStep)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Raycast(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    auto& physics = world.AddSystem<engine::PhysicsSystem>();
    std::mt19937 rng(11);
    const float side = SideFor(count);
    std::uniform_real_distribution<float> across(0.0f, side);
    std::uniform_real_distribution<float> height(0.0f, 3.0f);
    for (int i = 0; i < count; ++i) {
        Object& o = world.CreateObject("Thing");
        o.GetTransform().SetPosition({across(rng), height(rng), across(rng)});
        if (i % 2 == 0)
            o.AddComponent<engine::BoxCollider>();
        else
            o.AddComponent<engine::SphereCollider>();
    }
    physics.FixedStep(world);

    // Rays of 30 m at random places and headings, cycled so no one ray's luck decides.
    struct Ray {
        glm::vec3 origin, direction;
    };
    std::vector<Ray> rays;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    for (int i = 0; i < 256; ++i) {
        const float a = angle(rng);
        // The direction is about 1.001 long, close enough to unit length, and climbs roughly 1.5
        // over the ray's 30 m.
        rays.push_back(
            {{across(rng), height(rng), across(rng)}, {std::cos(a), 0.05f, std::sin(a)}});
    }
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // The index wraps, so pass 256 fires ray 0 again.
        const Ray& ray = rays[next++ % rays.size()];
        engine::RaycastHit hit;
        hits += physics.Raycast(ray.origin, ray.direction, 30.0f, hit) ? 1 : 0;
    }
    // Using the sum of hits keeps the compiler from dropping the queries.
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_Raycast)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
