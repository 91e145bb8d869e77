// Terrain as ground: every query, the contacts and the character move see the heightfield's
// surface, the same triangles the terrain hands to navigation and drawing.
#include <random>

#include "engine/physics/ray_shapes.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_types.h"
#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Events;

// Builds a hilly terrain around the origin with a collider on the same object. The tests compare
// physics answers with the terrain's own height, normal and triangles, so they need no fixed
// numbers for the noise.
class TerrainColliderTest : public test::PhysicsWorldTest {
  protected:
    // Shape settings come before Rebuild(), which makes the surface follow them. The corner at -20
    // and the size of 40 put the grid over -20 to 20 in x and z.
    TerrainColliderTest() : hills(Place("Hills", {-20, 1, -20})) {
        RegisterTerrainTypes();
        terrain = &hills.AddComponent<Terrain>();
        terrain->size = {40, 4, 40};
        terrain->resolution = 33;
        terrain->noiseFrequency = 0.05f;
        terrain->Rebuild();
        ground = &hills.AddComponent<TerrainCollider>();
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // Nearest entry of the ray into any face of the whole terrain.
    std::optional<ShapeRayHit> BruteRay(glm::vec3 origin, glm::vec3 dir, float reach) const {
        // The huge bounds take in every triangle, so this reference result does not depend on any
        // culling by area.
        std::vector<glm::vec3> corners;
        terrain->CollectTriangles(glm::vec3(-1e6f), glm::vec3(1e6f), corners);
        std::optional<ShapeRayHit> best;
        // Each three consecutive corners form one face.
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            auto hit = IntersectRay(Triangle{corners[i], corners[i + 1], corners[i + 2]}, origin,
                                    dir, reach);
            if (hit && (!best || hit->distance < best->distance)) best = hit;
        }
        return best;
    }

    Object& hills;
    Terrain* terrain;
    TerrainCollider* ground;
    // A fixed seed repeats the same rays on each run, so a failing index printed by a test can be
    // reproduced.
    std::mt19937 rng{3};
};

TEST_F(TerrainColliderTest, IsStaticOnTheEnvironmentLayer) {
    EXPECT_TRUE(ground->IsStatic());
    EXPECT_EQ(ground->layer, Layers::Environment);
}

TEST_F(TerrainColliderTest, RaysDownHitTheSurfaceAtItsHeight) {
    for (int i = 0; i < 50; ++i) {
        // Staying 0.1 inside the border keeps the rays off the outer edge of the grid.
        const float x = Uniform(-19.9f, 19.9f), z = Uniform(-19.9f, 19.9f);
        RaycastHit hit;
        ASSERT_TRUE(Physics().Raycast({x, 50, z}, {0, -1, 0}, 100, hit));
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.point.y, terrain->HeightAt(x, z), 1e-3f);
        EXPECT_NEAR(glm::dot(hit.normal, terrain->NormalAt(x, z)), 1.0f, 1e-4f);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics().Raycast({30, 50, 0}, {0, -1, 0}, 100, hit));  // beside the grid
    EXPECT_FALSE(Physics().Raycast({0, -5, 0}, {0, 1, 0}, 100, hit));    // from under the ground
    // The same ray as a hit from above, but with a mask that leaves out the Environment layer the
    // collider is on.
    EXPECT_FALSE(
        Physics().Raycast({0, 50, 0}, {0, -1, 0}, 100, hit, false, LayerBit(Layers::Enemy)));
}

TEST_F(TerrainColliderTest, SlantedRaysMeetTheFirstFaceAlongThem) {
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        // Origins reach 10 beyond the grid on each side, so some rays enter over the border and
        // some miss altogether.
        const glm::vec3 origin{Uniform(-30, 30), Uniform(1, 8), Uniform(-30, 30)};
        const glm::vec3 dir =
            glm::normalize(glm::vec3{Uniform(-1, 1), Uniform(-0.4f, 0.05f), Uniform(-1, 1)});
        // An origin under the surface is left out; the comparison is about rays that start above
        // the ground or beside it.
        if (terrain->Covers(origin.x, origin.z) && origin.y < terrain->HeightAt(origin.x, origin.z))
            continue;
        auto expected = BruteRay(origin, dir, 60);
        RaycastHit hit;
        // Hit or miss must agree with the brute-force search before distances are compared, since
        // a miss has no distance.
        ASSERT_EQ(Physics().Raycast(origin, dir, 60, hit), expected.has_value()) << i;
        if (!expected) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, expected->distance, 1e-3f) << i;
    }
    // Guards against a run in which nearly all rays miss and the distance check hardly ever
    // happens.
    EXPECT_GT(hits, 50);
}

TEST_F(TerrainColliderTest, OverlapsAndCastsMeetTheSurface) {
    const float h = terrain->HeightAt(3, 4);
    // The centre is 0.45 above the surface with a radius of 0.5, so the sphere reaches into the
    // ground; at 0.8 in the next check it stays clear.
    EXPECT_TRUE(Physics().OverlapSphere({3, h + 0.45f, 4}, 0.5f).size() == 1);
    EXPECT_TRUE(Physics().OverlapSphere({3, h + 0.8f, 4}, 0.5f).empty());
    EXPECT_EQ(Physics().OverlapSphere({3, h - 3, 4}, 0.5f).size(), 1u);  // buried counts
    EXPECT_EQ(Physics().OverlapBox({3, h, 4}, {0.2f, 0.2f, 0.2f}).size(), 1u);
    EXPECT_EQ(Physics().OverlapCapsule({3, h + 0.3f, 4}, {3, h + 2, 4}, 0.4f).size(), 1u);

    RaycastHit hit;
    ASSERT_TRUE(Physics().SphereCast({3, h + 10, 4}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ground);
    // The sphere stops touching the surface: its centre about a radius above it.
    EXPECT_NEAR(hit.distance, 10 - 0.5f, 0.15f);
    // From the contact point, one radius along the normal must lead back to the sphere's centre,
    // which has moved down from h + 10 by the hit distance.
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(3, h + 10 - hit.distance, 4) + hit.normal * 0.5f),
                0.0f, 1e-2f);
}

// The ball first settles high above the ground to show that nothing is reported without contact.
// Then its centre is put right on the surface, and exactly one enter event must reach the
// terrain's object.
TEST_F(TerrainColliderTest, ABallEnteringTheGroundIsReported) {
    Object& ball = Place("Ball", {0, 30, 0});
    AddSphere(ball, 0.5f, /*trigger=*/true);
    auto& log = hills.AddComponent<ContactLog>();
    Settle();
    EXPECT_TRUE(log.events.empty());
    ball.GetTransform().SetPosition({0, terrain->HeightAt(0, 0), 0});
    Settle();
    EXPECT_EQ(log.events, Events{"TriggerEnter Ball"});
}

TEST_F(TerrainColliderTest, ARebuildIsSeenByTheNextQuery) {
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 50, 0}, {0, -1, 0}, 100, hit));
    // Changing the height scale moves the surface, and the following ray must find the new height
    // without any call on the collider.
    terrain->size.y = 12;
    terrain->Rebuild();
    ASSERT_TRUE(Physics().Raycast({0, 50, 0}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.point.y, terrain->HeightAt(0, 0), 1e-3f);
}

// Covers both ways to lack a terrain: a collider added to an object that never had one, and a
// collider whose terrain is destroyed while it stays. The index must still be valid after that.
TEST_F(TerrainColliderTest, WithoutATerrainItIsSolidNowhere) {
    Object& bare = Place("Bare", {100, 0, 100});
    bare.AddComponent<TerrainCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics().Raycast({101, 50, 101}, {0, -1, 0}, 100, hit));
    world.DestroyImmediate(*terrain);
    EXPECT_FALSE(Physics().Raycast({0, 50, 0}, {0, -1, 0}, 100, hit));
    EXPECT_TRUE(Physics().IndexValid());
}

TEST_F(TerrainColliderTest, ACharacterStandsAndWalksOnTheGround) {
    Object& hero = Place("Hero", {0, 20, 0});
    auto& controller = hero.AddComponent<CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    // Half the height as centre puts the bottom of the capsule at the object's position, so that
    // position can be compared with the ground height.
    controller.center = {0, 0.9f, 0};
    // Up to 40 units of downward movement, more than enough to land from y = 20.
    for (int i = 0; i < 20; ++i) controller.Move({0, -2, 0});
    ASSERT_TRUE(controller.isGrounded);
    EXPECT_NEAR(hero.GetTransform().GetPosition().y, terrain->HeightAt(0, 0), 0.1f);
    EXPECT_NEAR(glm::dot(controller.groundNormal, terrain->NormalAt(0, 0)), 1.0f, 0.05f);
    // The walk covers about 10 in x and 5 in z, which stays well inside the grid. Being grounded
    // is required after every single move, so one hop off a slope fails the test.
    for (int i = 0; i < 100; ++i) {
        controller.Move({0.1f, -0.1f, 0.05f});
        const glm::vec3 p = hero.GetTransform().GetPosition();
        ASSERT_TRUE(controller.isGrounded) << "move " << i;
        ASSERT_NEAR(p.y, terrain->HeightAt(p.x, p.z), 0.1f) << "move " << i;
    }
}

}  // namespace
}  // namespace engine
