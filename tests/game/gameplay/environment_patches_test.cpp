// The campaign's environment patches as the levels rely on them: each loads cleanly with its sun
// and sky, keeps the open flat centre the levels stand in, walls off what is solid, and offers
// a walkable route through its marked sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/terrain/terrain.h"
#include "game/core/sound_repeater.h"
#include "gameplay_world.h"
#include "temp_dir.h"

namespace game::testing {
namespace {

// One row per patch. The scene name is also the key of the cache of loaded worlds, so it must be
// unique.
struct PatchCase {
    const char* scene;  // the patch alone: assets/scenes/<scene>.scene.json
    const char* root;   // the patch prefab's root object
    // Sites in the order the route visits them from the centre; the patch may mark others.
    std::vector<const char*> route;
};

std::string PrintName(const ::testing::TestParamInfo<PatchCase>& info) {
    // The root name serves as the test's suffix, and gtest accepts only letters, digits and
    // underscores there.
    return info.param.root;
}

const std::vector<PatchCase>& Patches() {
    // Built on the first call, so the list is ready when the suite is instantiated during static
    // initialisation, whatever the order.
    static const std::vector<PatchCase> patches = {
        {"Env_KeepAndYard",
         "KeepAndYard",
         {"Yard", "TrainingGround", "EastGate", "Watchtower", "Shrine"}},
        {"Env_Village",
         "Village",
         {"Square", "Market", "Chapel", "Farm", "CartTrack", "SouthRoad"}},
        {"Env_ForestRoad",
         "ForestRoad",
         {"Clearing", "RoadNorth", "FallenLog", "Camp", "Bend", "StandingStones"}},
        {"Env_RiverCrossing",
         "RiverCrossing",
         {"Meadow", "Mill", "BridgeSouth", "BridgeNorth", "NorthBank", "Ford", "WatchPost"}},
        {"Env_MountainPass",
         "MountainPass",
         {"Valley", "Gate", "LowerBend", "UpperBend", "Watchtower", "Bridge", "Summit"}},
        {"Env_Marsh",
         "Marsh",
         {"Hummock", "Boardwalk", "Crossing", "Hut", "Causeway", "Shrine", "Return"}},
        {"Env_Fortress",
         "Fortress",
         {"Field", "Camp", "Gate", "Courtyard", "Ramp", "Rampart", "Hall"}},
    };
    return patches;
}

// One loaded world per patch, shared by its tests: a load builds the navigation mesh of the
// whole terrain, too slow to repeat for every check.
struct LoadedPatch {
    // Must stay above the world: members are destroyed in reverse order, so the directory goes
    // only after the world that was given its path.
    TempDir dir;
    std::unique_ptr<CoreWorld> world;
    bool loaded = false;
    size_t errors = 0;
    engine::Object* root = nullptr;
    engine::Terrain* terrain = nullptr;
};

// Emptied when the suite ends: the worlds must go before the type registry does at exit.
std::map<std::string, std::unique_ptr<LoadedPatch>>& LoadedPatches() {
    static std::map<std::string, std::unique_ptr<LoadedPatch>> cache;
    return cache;
}

// Loads a patch on first use and hands out the same world afterwards. The slot is filled before
// the load, so a failed load is remembered too and is not tried again for each test. The entries
// are held by pointer, so a returned reference stays valid while other patches are added, until
// the cache is cleared.
LoadedPatch& Load(const PatchCase& patch) {
    auto& slot = LoadedPatches()[patch.scene];
    if (!slot) {
        slot = std::make_unique<LoadedPatch>();
        slot->world = std::make_unique<CoreWorld>(slot->dir.Path());
        RegisterSceneTypes();
        engine::World& world = **slot->world;
        slot->loaded = world.GetScenes().LoadSceneNow(patch.scene);
        // Taken right after the load, so the count belongs to this scene.
        slot->errors = world.GetScenes().LastErrors().size();
        // Lets the scene run its first frames before a test looks at it.
        world.RunSeconds(0.2);
        // Each patch's root is found under the same name, Environment. The root field of the case
        // only labels the tests.
        slot->root = world.Find(std::string("Environment"));
        slot->terrain = world.FindObjectOfType<engine::Terrain>();
    }
    return *slot;
}

// The tests of one patch share a single loaded world, so they should only read it. A test that
// moved or destroyed something would change what the following ones see.
class EnvironmentPatch : public ::testing::TestWithParam<PatchCase> {
  protected:
    static void TearDownTestSuite() { LoadedPatches().clear(); }
    // A failed ASSERT here keeps the test body from running, so the tests can use the root and the
    // terrain without checking them again.
    void SetUp() override {
        patch = &Load(GetParam());
        ASSERT_TRUE(patch->loaded);
        ASSERT_NE(patch->root, nullptr);
        ASSERT_NE(patch->terrain, nullptr);
    }
    // The first star opens the unique_ptr, the second goes from the CoreWorld wrapper to the
    // engine's world.
    engine::World& World() { return **patch->world; }
    engine::PhysicsSystem& Physics() { return *World().GetSystem<engine::PhysicsSystem>(); }
    engine::NavMesh* Nav() { return World().GetSystem<engine::NavigationSystem>()->GetNavMesh(); }
    // Solid colliders a figure standing at (x, z) would touch: a 0.6 m sphere 1 m up.
    std::vector<engine::Collider*> Blocking(float x, float z) {
        // With a radius of 0.6 the sphere spans 0.4 to 1.6 m above the ground, so it clears flat
        // ground and low steps and meets what would stop a body.
        const glm::vec3 at{x, patch->terrain->HeightAt(x, z) + 1, z};
        return Physics().OverlapSphere(at, 0.6f, false);
    }
    // Height of what a figure at `at` stands on: the terrain, or a deck, bridge or wall walk
    // (any solid top) under it.
    float Footing(glm::vec3 at) {
        engine::RaycastHit hit;
        // Starting 1.5 m above the point finds a deck slightly over or under it, yet stays below a
        // higher roof: for a point at height 5 the ray starts at 6.5 and goes down 40 m.
        const glm::vec3 above{at.x, at.y + 1.5f, at.z};
        if (Physics().Raycast(above, {0, -1, 0}, 40, hit)) return hit.point.y;
        return patch->terrain->HeightAt(at.x, at.z);
    }
    engine::Object* Site(const char* name) {
        return World().Find(std::string("Environment/Sites/") + name);
    }

    LoadedPatch* patch = nullptr;
};

TEST_P(EnvironmentPatch, LoadsCleanlyUnderItsOwnSunAndSky) {
    EXPECT_EQ(patch->errors, 0u);
    EXPECT_EQ(patch->root->GetName(), "Environment");
    const engine::Light* sun = nullptr;
    for (engine::Light* light : World().FindObjectsOfType<engine::Light>()) {
        // Lamps and other local lights are passed over. If there are several directional lights,
        // the last one found is used.
        if (light->type == engine::LightType::Directional) sun = light;
    }
    ASSERT_NE(sun, nullptr);
    // The light shines along its forward axis, so a sun above the horizon has a negative y there.
    // A y of -0.5 gives an elevation of 30 degrees.
    const float elevation = glm::degrees(std::asin(-sun->GetTransform().Forward().y));
    EXPECT_GT(elevation, 10) << "the sun is above the horizon";
    EXPECT_LT(elevation, 70) << "and low enough to model shapes with shade";
    EXPECT_NE(engine::Environment::Find(World()), nullptr) << "the patch sets its own sky";
}

TEST_P(EnvironmentPatch, TheCentreIsFlatOpenGroundAtZero) {
    // Samples 23 by 23 points, 2 m apart. An uneven height ends the test at once, whereas each
    // blocked point is reported on its own.
    for (float x = -22; x <= 22; x += 2) {
        for (float z = -22; z <= 22; z += 2) {
            ASSERT_NEAR(patch->terrain->HeightAt(x, z), 0, 0.01f) << x << ", " << z;
            EXPECT_TRUE(Blocking(x, z).empty()) << "centre blocked at " << x << ", " << z;
        }
    }
}

TEST_P(EnvironmentPatch, EverySiteStandsOnTheNavigationMesh) {
    ASSERT_NE(Nav(), nullptr);
    ASSERT_FALSE(Nav()->IsEmpty());
    engine::Object* sites = World().Find(std::string("Environment/Sites"));
    ASSERT_NE(sites, nullptr);
    // Guards the loop below, which would pass without checking anything if no sites were marked.
    EXPECT_GE(sites->GetChildCount(), 4);
    for (engine::Object* site : sites->Children()) {
        const std::string& name = site->GetName();
        const glm::vec3 at = site->GetTransform().GetPosition();
        EXPECT_NEAR(at.y, Footing(at), 0.6f) << name << " stands on the ground or a walkway";
        glm::vec3 onMesh;
        ASSERT_TRUE(Nav()->SamplePosition(at, 1.0f, &onMesh)) << name << " is off the mesh";
        // Only the sideways shift is limited to half a metre. The sample above may also differ in
        // height, since it searches within 1 m.
        EXPECT_LT(glm::length(glm::vec2(onMesh.x - at.x, onMesh.z - at.z)), 0.5f) << name;
    }
}

TEST_P(EnvironmentPatch, TheRouteThroughItsSitesIsALongWalkFromTheSpawn) {
    ASSERT_NE(Nav(), nullptr);
    // The route begins 12 m behind the centre, inside the flat ground checked above, and each leg
    // then starts from the site reached before.
    glm::vec3 from{0, 0, -12};
    float walked = 0;
    for (const char* name : GetParam().route) {
        engine::Object* site = Site(name);
        ASSERT_NE(site, nullptr) << name;
        const glm::vec3 to = site->GetTransform().GetPosition();
        const engine::NavPath path = Nav()->FindPath(from, to);
        ASSERT_TRUE(path.complete) << "no walk to " << name;
        ASSERT_FALSE(path.corners.empty());
        // A path could be complete and still end beside the site, so its last corner has to lie
        // within a metre of it.
        EXPECT_LT(glm::distance(path.corners.back(), to), 1.0f) << name;
        for (size_t i = 1; i < path.corners.size(); ++i) {
            // Adds the length along the corners, not the straight distance between sites, so
            // detours round walls count towards the total.
            walked += glm::distance(path.corners[i - 1], path.corners[i]);
        }
        from = to;
    }
    EXPECT_GE(walked, 150) << "a route worth a mission";
    EXPECT_LE(walked, 300) << "but one a mission can cross";
}

// World-space box of a renderer's mesh: its unit shape through the object's matrix.
struct Bounds {
    // Starts inside out, so the first corner replaces both ends whatever its coordinates.
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

Bounds MeshBounds(const engine::MeshRenderer& renderer) {
    // Cylinders and capsules are 2 units high before scaling, the other shapes 1, hence a half
    // height of 1 or 0.5.
    const bool tall = renderer.mesh == engine::PrimitiveMesh::Cylinder ||
                      renderer.mesh == engine::PrimitiveMesh::Capsule;
    const glm::vec3 half{0.5f, tall ? 1.0f : 0.5f, 0.5f};
    const glm::mat4 toWorld = renderer.GetTransform().LocalToWorld();
    Bounds b;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs of x, y and z. Corner 5 is binary 101,
        // which gives +x, -y, +z, and 0 to 7 cover all eight.
        const glm::vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                              corner & 4 ? half.z : -half.z};
        // All corners are transformed because a rotated mesh can reach its extremes at any of
        // them. The result is aligned to the world axes, so it may be wider than the mesh itself.
        const glm::vec3 p = glm::vec3(toWorld * glm::vec4(local, 1));
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

TEST_P(EnvironmentPatch, WhatStandsTallOnTheGroundIsSolid) {
    int checked = 0;
    for (engine::MeshRenderer* renderer : World().FindObjectsOfType<engine::MeshRenderer>()) {
        // Planes have no thickness, so they cannot count as something standing on the ground.
        if (renderer->mesh == engine::PrimitiveMesh::Plane) continue;
        const Bounds b = MeshBounds(*renderer);
        const glm::vec3 centre = (b.lo + b.hi) * 0.5f;
        // Far peaks and hills beyond the terrain's edge frame the view; nobody reaches them.
        const glm::vec3 corner = patch->terrain->GetTransform().GetPosition();
        // The terrain's position is its corner with the lowest x and z, and its size extends from
        // there towards positive x and z.
        if (centre.x < corner.x || centre.z < corner.z ||
            centre.x > corner.x + patch->terrain->size.x ||
            centre.z > corner.z + patch->terrain->size.z) {
            continue;
        }
        const float ground = patch->terrain->HeightAt(centre.x, centre.z);
        // Anything whose bottom is less than 0.3 above the ground counts, including what is sunk
        // into it. Raised parts such as roofs do not.
        const bool onGround = b.lo.y < ground + 0.3f;
        const bool tall = b.hi.y - b.lo.y >= 1.0f;
        // Takes the thinner of the two horizontal sides, so a board 3 m long but 0.2 m thick is
        // left out.
        const bool thick = std::min(b.hi.x - b.lo.x, b.hi.z - b.lo.z) >= 0.3f;
        if (!onGround || !tall || !thick) continue;
        ++checked;
        // Measured from the higher of the mesh's bottom and the ground. A mesh reaching down to -1
        // on ground at 0 is probed at 0.5; from its bottom the probe would sit at -0.5, under the
        // surface.
        const glm::vec3 probe{centre.x, std::max(b.lo.y, ground) + 0.5f, centre.z};
        EXPECT_FALSE(Physics().OverlapSphere(probe, 0.05f, false).empty())
            << renderer->GetGameObject().GetPath() << " can be walked through";
    }
    // Keeps the test from passing because the filters above let almost nothing through.
    EXPECT_GT(checked, 20);
}

TEST_P(EnvironmentPatch, TreesAndRocksRestOnTheGround) {
    for (const char* group : {"Environment/Field/Trees", "Environment/Field/Rocks"}) {
        engine::Object* parent = World().Find(std::string(group));
        // A patch need not have both groups, so a missing one is skipped and not reported as an
        // error.
        if (parent == nullptr) continue;
        for (engine::Object* thing : parent->Children()) {
            const glm::vec3 base = thing->GetTransform().GetPosition();
            const float ground = patch->terrain->HeightAt(base.x, base.z);
            // Compares the object's origin with the ground under it, allowing half a metre either
            // way for things partly sunk or on a slope.
            EXPECT_NEAR(base.y, ground, 0.5f) << thing->GetPath();
        }
    }
}

TEST_P(EnvironmentPatch, ItsMusicAndAmbientBedLoopAndCallsArePooled) {
    engine::Object* ambience = World().Find(std::string("Environment/Ambience"));
    ASSERT_NE(ambience, nullptr);
    for (const char* loop : {"Environment/Ambience/Music", "Environment/Ambience/Bed"}) {
        engine::Object* holder = World().Find(std::string(loop));
        ASSERT_NE(holder, nullptr) << loop;
        auto* source = holder->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << loop;
        EXPECT_TRUE(source->loop) << loop;
        EXPECT_TRUE(source->IsPlaying()) << loop << " plays from the start";
        // Has to be an ASSERT, since the next line reads the length through this clip.
        ASSERT_TRUE(source->clip.Get()) << loop;
        EXPECT_GT(source->clip.Get()->GetLength(), 1.0f) << loop << " has its clip";
    }
    auto* repeater = World().FindObjectOfType<SoundRepeater>();
    ASSERT_NE(repeater, nullptr);
    ASSERT_TRUE(repeater->audioSource);
    EXPECT_GE(repeater->audioClips.size(), 3u);
    for (const auto& clip : repeater->audioClips) {
        ASSERT_TRUE(clip.Get()) << "a pooled clip is missing";
        EXPECT_GT(clip.Get()->GetLength(), 0.1f);
    }
    // The calls need a source of their own: sharing the one that plays the music would let a call
    // interrupt it.
    EXPECT_NE(repeater->audioSource.Get(),
              ambience->Find("Music")->GetComponent<engine::AudioSource>())
        << "the calls never cut the music";
}

INSTANTIATE_TEST_SUITE_P(Campaign, EnvironmentPatch, ::testing::ValuesIn(Patches()), PrintName);

}  // namespace
}  // namespace game::testing
