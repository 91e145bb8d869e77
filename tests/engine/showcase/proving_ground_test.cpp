// The proving ground scene as benchmarks, screenshots and walking figures rely on it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/reflection/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/showcase/free_camera.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// One world is loaded for the whole suite and shared through the static members. The tests only
// read it, so they can run in any order; a test that changed the scene would affect those after
// it.
class ProvingGround : public ::testing::Test {
  protected:
    // The order matters: types and systems have to be in place before the scene that uses them is
    // loaded, and the terrain can be looked up only after that. The fixed seed makes the run
    // repeatable.
    static void SetUpTestSuite() {
        RegisterEngineTypes();
        WorldOptions options;
        options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
        options.seed = 11;
        world = new World(std::move(options));
        AddDefaultSystems(*world);
        loaded = world->GetScenes().LoadSceneNow("ProvingGround");
        // Counted straight after the load, so the number belongs to this scene.
        errors = world->GetScenes().LastErrors().size();
        // Gives the fires a second to emit; the torch test counts live particles.
        world->RunSeconds(1);
        terrain = world->FindObjectOfType<Terrain>();
    }
    static void TearDownTestSuite() {
        delete world;
        world = nullptr;
    }

    // Colliders a figure standing at (x, z) would touch: a 0.6 m sphere 1 m above the ground.
    static std::vector<Collider*> Blocking(float x, float z) {
        // The lowest point of the sphere is 0.4 m above level ground. Even on a 30 degree slope
        // its centre is about 0.87 m from the surface, more than the 0.6 m radius, so the ground
        // itself does not count as blocking.
        const glm::vec3 at{x, terrain->HeightAt(x, z) + 1, z};
        return world->GetSystem<PhysicsSystem>()->OverlapSphere(at, 0.6f, false);
    }

    static inline World* world = nullptr;
    static inline bool loaded = false;
    static inline size_t errors = 0;
    static inline Terrain* terrain = nullptr;
};

TEST_F(ProvingGround, LoadsCleanlyWithAFlyingMainCameraAndALowSun) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(errors, 0u);
    Camera* camera = Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<FreeCamera>(), nullptr);
    Light* sun = nullptr;
    // With several directional lights the last one found would be tested.
    for (Light* light : world->FindObjectsOfType<Light>()) {
        if (light->type == LightType::Directional) sun = light;
    }
    ASSERT_NE(sun, nullptr);
    // Forward is the direction in which the light shines, so its negated y is the sine of the
    // sun's height: a y of -0.5 means 30 degrees.
    const float elevation = glm::degrees(std::asin(-sun->GetTransform().Forward().y));
    EXPECT_GT(elevation, 20) << "the sun shines down";
    EXPECT_LT(elevation, 45) << "low enough for long shadows";
}

TEST_F(ProvingGround, TheGroundIsAFlatYardAmongGentleHills) {
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->size.x, 160);
    EXPECT_EQ(terrain->size.z, 160);
    // Samples the yard every 3 m. In z the steps run from -20 to 19, as the next one would pass
    // 20.
    for (float x = -24; x <= 24; x += 3) {
        for (float z = -20; z <= 20; z += 3) {
            ASSERT_NEAR(terrain->HeightAt(x, z), 0, 0.01f) << x << ", " << z;
        }
    }
    float highest = 0;
    float steepest = 0;
    for (float x = -79; x <= 79; x += 1.5f) {
        for (float z = -79; z <= 79; z += 1.5f) {
            highest = std::max(highest, terrain->HeightAt(x, z));
            // The y of a unit normal is the cosine of the slope, so 0.9 is about 26 degrees and
            // the limit of 30 lies near 0.87.
            steepest = std::max(steepest, glm::degrees(std::acos(terrain->NormalAt(x, z).y)));
        }
    }
    EXPECT_GT(highest, 4) << "hills frame the yard";
    EXPECT_LT(steepest, 30) << "every slope can be walked";
}

TEST_F(ProvingGround, TreesStandOnTheGround) {
    Object* trees = world->Find("Field/Trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_GE(trees->GetChildCount(), 60);
    for (Object* tree : trees->Children()) {
        const glm::vec3 base = tree->GetTransform().GetPosition();
        // Each tree is compared with the ground under its own position, so trees on a hill are
        // measured against the hill and not against the yard.
        EXPECT_NEAR(base.y, terrain->HeightAt(base.x, base.z), 0.5f) << tree->GetPath();
    }
}

TEST_F(ProvingGround, TheYardsMiddleTheGatesAndThePathsAreOpenGround) {
    // Points 2 m apart with spheres 1.2 m wide leave gaps of 0.8 m, so a thin obstacle between two
    // points would go unnoticed.
    for (float x = -10; x <= 8; x += 2) {
        for (float z = -16; z <= 16; z += 2) {
            EXPECT_TRUE(Blocking(x, z).empty()) << "yard at " << x << ", " << z;
        }
    }
    // Gates leave 5.9 m between their pillars; the paths beyond are wider.
    for (float along = -76; along <= 76; along += 2) {
        // Up to 26 m out the outer spheres reach 2 + 0.6 = 2.6 m from the centre line, inside the
        // 2.95 m that half a gate allows. Beyond that they reach 3.6 m.
        const float side = std::abs(along) > 26 ? 3.0f : 2.0f;
        // The same pair of numbers is used both ways round, once as (x, z) and once swapped, to
        // cover the two crossing paths in one loop.
        for (float across : {-side, 0.0f, side}) {
            EXPECT_TRUE(Blocking(across, along).empty()) << "north-south path at z " << along;
            EXPECT_TRUE(Blocking(along, across).empty()) << "east-west path at x " << along;
        }
    }
}

TEST_F(ProvingGround, WallsCloseTheYardBetweenTheGates) {
    // The second component is z. Each point lies on the outline of the yard, at x = 24 or -24 or
    // at z = 20 or -20, and well away from the gates around the two axes.
    for (glm::vec2 wall : {glm::vec2(-12, -20), glm::vec2(12, 20), glm::vec2(-24, 10),
                           glm::vec2(24, -10), glm::vec2(20, -20), glm::vec2(-24, -16)}) {
        EXPECT_FALSE(Blocking(wall.x, wall.y).empty()) << wall.x << ", " << wall.y;
    }
}

TEST_F(ProvingGround, TorchesBurn) {
    int burning = 0;
    for (ParticleSystem* system : world->FindObjectsOfType<ParticleSystem>()) {
        // A system that is playing but has hardly emitted anything does not count as burning, nor
        // does one on an object with another name.
        if (system->GetGameObject().GetName() == "Fire" && system->IsPlaying() &&
            system->ParticleCount() > 5) {
            ++burning;
        }
    }
    EXPECT_GE(burning, 4);
}

}  // namespace
}  // namespace engine
