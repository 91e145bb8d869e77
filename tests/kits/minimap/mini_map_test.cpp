/*
 * Tests how the map bakes a top-down background of the world and how it projects world points onto
 * the widget. The bake tests fill the fixture's world, step it so that a background exists, then
 * turn a ground position into a pixel through the map's area and check its colour. The terrain
 * tests check which ground supplies that area. The projection tests place a target, step, and
 * compare positions in canvas units, where 80 m across 200 units gives 2.5 units per metre at zoom
 * 1.
 */
#include "kits/minimap/mini_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "tests/kits/minimap/minimap_fixture.h"

namespace kits {
namespace {

using MiniMapBakeTest = testing::MiniMapTest;

// Size goes into the transform's scale, and the collider and mesh keep their default shapes, so
// both follow the same box. The collider is marked static because moving colliders are left out of
// the bake.
engine::Object& Wall(engine::World& world, glm::vec3 position, glm::vec3 size,
                     engine::Color color) {
    engine::Object& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition(position);
    wall.GetTransform().localScale = size;
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.isStatic = true;
    auto& mesh = wall.AddComponent<engine::MeshRenderer>();
    mesh.materials.front().color = color;
    return wall;
}

// Needs a finished bake, since Background() is dereferenced here. The casts truncate, so a uv of
// exactly 1 would land one past the last pixel; callers pass points well inside the area.
glm::ivec2 PixelAt(const MiniMap& map, glm::vec3 world) {
    const glm::vec2 uv = map.Area().WorldToUv(world);
    const auto& texture = *map.Background();
    return {static_cast<int>(uv.x * texture.Width()), static_cast<int>(uv.y * texture.Height())};
}

TEST_F(MiniMapBakeTest, BakesTheBackgroundOnceWhateverTheFrames) {
    Wall(world, {0, 1, 0}, {4, 2, 4}, {1, 0, 0, 1});
    world.RunFrames(120);
    EXPECT_EQ(map->BakeCount(), 1);
    EXPECT_EQ(image->texture, map->Background());
    map->SetTarget(&Place("Player", {1, 0, 1}));
    map->ZoomIn();
    world.RunFrames(10);
    EXPECT_EQ(map->BakeCount(), 1) << "following, turning and zooming reuse the bake";
    // Rebake takes effect at once: the count is read again with no step in between.
    map->Rebake();
    EXPECT_EQ(map->BakeCount(), 2);
}

TEST_F(MiniMapBakeTest, StaticCollidersShowInTheirMeshColourOnTheGround) {
    // Centred on x 10 and 4 m wide, the wall covers x 8 to 12 and z -2 to 2. The bounds below are
    // measured from that edge at 8.
    Wall(world, {10, 1, 0}, {4, 2, 4}, {0.9f, 0.1f, 0.1f, 1});
    engine::Object& loose = world.CreateObject("Crate");  // moves: not on the map
    loose.GetTransform().SetPosition({-10, 0.5f, 0});
    loose.AddComponent<engine::SphereCollider>().radius = 2;
    world.Step();
    // No terrain: the colliders' bounds plus the margin, made square.
    EXPECT_NEAR(map->Area().size.x, map->Area().size.y, 1e-4f);
    // An upper limit rather than an exact value, because squaring the area may push its edge
    // further out than the margin does.
    EXPECT_LE(map->Area().min.x, 8 - map->bake.margin + 1e-3f);

    const auto& texture = *map->Background();
    const glm::ivec2 inside = PixelAt(*map, {10, 0, 0});
    const engine::Color wall = texture.GetPixel(inside.x, inside.y);
    EXPECT_GT(wall.r, 0.8f);
    EXPECT_LT(wall.g, 0.3f);
    // z 6 is 4 m past the wall's edge at z 2, so none of the wall's red may reach this pixel.
    const glm::ivec2 open = PixelAt(*map, {10, 0, 6});
    EXPECT_LT(texture.GetPixel(open.x, open.y).r, 0.5f) << "open ground beside the wall";
    const glm::ivec2 crate = PixelAt(*map, {-10, 0, 0});
    EXPECT_LT(texture.GetPixel(crate.x, crate.y).r, 0.5f) << "a moving collider is not baked";
    EXPECT_NEAR(texture.GetPixel(0, 0).r, map->bake.outsideColor.r, 0.01f) << "the rim is outside";
}

TEST_F(MiniMapBakeTest, ThinMeshesShowAsSurfacesAndThickOnesDoNot) {
    Wall(world, {20, 1, 20}, {2, 2, 2}, {0.5f, 0.5f, 0.5f, 1});  // sets the area
    engine::Object& pond = world.CreateObject("Pond");
    pond.GetTransform().SetPosition({0, -0.4f, 0});
    pond.GetTransform().localScale = {10, 0.01f, 10};
    // The pond has a mesh and no collider, so its thinness alone must bring it onto the map.
    auto& water = pond.AddComponent<engine::MeshRenderer>();
    water.mesh = engine::PrimitiveMesh::Cylinder;
    water.materials.front().color = {0.1f, 0.3f, 0.9f, 1};
    engine::Object& tower = world.CreateObject("Tower");  // a tall mesh without a collider
    tower.GetTransform().SetPosition({-8, 2, 0});
    tower.GetTransform().localScale = {3, 2, 3};
    auto& stone = tower.AddComponent<engine::MeshRenderer>();
    stone.mesh = engine::PrimitiveMesh::Cylinder;
    stone.materials.front().color = {0.9f, 0.9f, 0.1f, 1};
    world.Step();
    const auto& texture = *map->Background();
    const glm::ivec2 inPond = PixelAt(*map, {2, 0, 2});
    EXPECT_GT(texture.GetPixel(inPond.x, inPond.y).b, 0.8f);
    // Sampled close to the pond's edge, where an outline drawn darker than the surface would pull
    // blue under 0.8.
    const glm::ivec2 pondEdge = PixelAt(*map, {4.8f, 0, 0});
    EXPECT_GT(texture.GetPixel(pondEdge.x, pondEdge.y).b, 0.8f) << "no dark rim on a surface";
    const glm::ivec2 atTower = PixelAt(*map, {-8, 0, 0});
    // The tower's red is 0.9, so a value under 0.8 means its colour was not painted here.
    EXPECT_LT(texture.GetPixel(atTower.x, atTower.y).r, 0.8f);
}

TEST_F(MiniMapBakeTest, ATerrainSetsTheAreaAndWaterShowsBelowTheWaterLine) {
    engine::Object& ground = world.CreateObject("Terrain");
    ground.GetTransform().SetPosition({-30, -2, -20});
    auto& terrain = ground.AddComponent<engine::Terrain>();
    terrain.size = {60, 4, 40};
    terrain.resolution = 17;
    terrain.Rebuild();
    const auto [low, high] =
        std::minmax_element(terrain.Heights().begin(), terrain.Heights().end());
    // Heights are relative to the ground object, which stands at y -2. Half way between the lowest
    // and highest sample leaves ground on both sides of the line: heights from 0 to 4 would put it
    // at 0.
    const float waterLine = -2 + (*low + *high) / 2;
    map->bake.waterLevel = waterLine;
    // Fixes the texture size checked below: 60 m by 40 m at 2 pixels per metre is 120 by 80.
    map->bake.pixelsPerMetre = 2;
    world.Step();
    EXPECT_EQ(map->Area().min, glm::vec2(-30, -20));
    EXPECT_EQ(map->Area().size, glm::vec2(60, 40));
    EXPECT_EQ(map->Background()->Width(), 120);
    EXPECT_EQ(map->Background()->Height(), 80);
    bool water = false;
    bool land = false;
    // The outermost ring of pixels is skipped, since the rim takes the outside colour whatever the
    // ground height.
    for (int y = 1; y < 79; ++y) {
        for (int x = 1; x < 119; ++x) {
            const engine::Color c = map->Background()->GetPixel(x, y);
            // The half pixel moves the sample to the pixel's centre, so x 59 reads u = 59.5 / 120,
            // about 0.496.
            const glm::vec3 p = map->Area().UvToWorld({(x + 0.5f) / 120, (y + 0.5f) / 80});
            const bool below = terrain.HeightAt(p.x, p.z) < waterLine;
            // Both flags must end up true, or the colour check could pass without having met any
            // water.
            water |= below;
            land |= !below;
            if (below) {
                // ASSERT ends the test at the first wrong pixel instead of reporting up to 9,204
                // of them.
                ASSERT_NEAR(c.b, map->bake.waterColor.b, 0.01f) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(water && land) << "the noise ground crosses the water line somewhere";
}

// One row of the terrain choice test: areaMin is the expected lower corner of the map's area, and
// target is ignored when withTarget is false.
struct TerrainChoice {
    const char* what;
    bool withTarget;
    glm::vec3 target;
    glm::vec2 areaMin;
};

class MiniMapTerrainChoiceTest : public testing::MiniMapTest,
                                 public ::testing::WithParamInterface<TerrainChoice> {
  protected:
    // The corner is the ground's lowest x and z, from which it runs 100 m along each, so {-50, 0,
    // -50} covers -50 to 50.
    void Ground(const char* name, glm::vec3 corner) {
        engine::Object& ground = world.CreateObject(name);
        ground.GetTransform().SetPosition(corner);
        auto& terrain = ground.AddComponent<engine::Terrain>();
        terrain.size = {100, 4, 100};
        terrain.resolution = 9;
        terrain.Rebuild();
    }
};

// Two grounds, the scene's at the origin and a level's standing 500 m east on its own: the map
// covers the one its target stands on.
TEST_P(MiniMapTerrainChoiceTest, TheMapCoversTheGroundItsTargetStandsOn) {
    const TerrainChoice& c = GetParam();
    Ground("SceneGround", {-50, 0, -50});
    Ground("LevelGround", {450, 0, -50});
    if (c.withTarget) map->SetTarget(&Place("Player", c.target));
    world.Step();
    EXPECT_EQ(map->Area().min, c.areaMin) << c.what;
    EXPECT_EQ(map->Area().size, glm::vec2(100, 100)) << c.what;
}

// The target at x 300 stands between the grounds, 250 m from the first and 150 m from the second.
// Expecting the first shows that the fallback goes by order, not by distance.
INSTANTIATE_TEST_SUITE_P(
    Grounds, MiniMapTerrainChoiceTest,
    ::testing::Values(
        TerrainChoice{"a target on the level's ground", true, {520, 0, 10}, {450, -50}},
        TerrainChoice{"a target on the scene's ground", true, {10, 0, 10}, {-50, -50}},
        TerrainChoice{"a target on no ground: the first", true, {300, 0, 0}, {-50, -50}},
        TerrainChoice{"no target: the first", false, {}, {-50, -50}}),
    [](const auto& info) { return std::to_string(info.index); });

using MiniMapProjectionTest = testing::MiniMapTest;

TEST_F(MiniMapProjectionTest, NorthUpPutsNorthAtTheTopAndZoomScales) {
    engine::Object& player = Place("Player", {10, 0, 20}, 90);
    map->SetTarget(&player);
    world.Step();
    EXPECT_EQ(map->Heading(), 0) << "north-up ignores the target's heading";
    // 10 m north of the target at 2.5 units per metre is 25 units up; doubling the zoom below
    // makes it 50.
    EXPECT_NEAR(map->WorldToMap({10, 0, 30}).y, 25, 1e-4f);
    EXPECT_NEAR(map->WorldToMap({14, 0, 20}).x, 10, 1e-4f);
    map->zoom = 2;
    EXPECT_NEAR(map->WorldToMap({10, 0, 30}).y, 50, 1e-4f);
    map->ZoomIn();
    EXPECT_NEAR(map->zoom, 2 * map->zoomStep, 1e-4f);
    // Twenty steps are enough to hit the limit, and the exact comparison holds because zoom is
    // clamped to it.
    for (int i = 0; i < 20; ++i) map->ZoomIn();
    EXPECT_EQ(map->zoom, map->maxZoom);
    for (int i = 0; i < 20; ++i) map->ZoomOut();
    EXPECT_EQ(map->zoom, map->minZoom);
}

TEST_F(MiniMapProjectionTest, TurningWithTheTargetPutsItsHeadingUp) {
    engine::Object& player = Place("Player", {0, 0, 0}, 90);  // facing east
    map->SetTarget(&player);
    map->rotateWithTarget = true;
    world.Step();
    // Yaw 90 faces +x, so a point 10 m east is straight ahead and must land 25 units up with no
    // sideways part.
    const glm::vec2 ahead = map->WorldToMap({10, 0, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 25, 1e-4f);
    const glm::vec2 north = map->WorldToMap({0, 0, 10});
    EXPECT_NEAR(north.x, -25, 1e-4f) << "north is on the left when facing east";
    EXPECT_NEAR(north.y, 0, 1e-4f);
}

// Going from world to map to uv must give the same uv as asking the area directly, or markers
// would drift off the ground drawn under them.
TEST_F(MiniMapProjectionTest, TheBackgroundUnderAMarkerIsTheMarkersGround) {
    // The wall is here for its bounds: 60 m wide around the origin, it makes an area that holds
    // the sample points.
    Wall(world, {0, 1, 0}, {60, 2, 60}, {0.5f, 0.5f, 0.5f, 1});
    // A yaw of 37 is off every axis, so a swapped axis or a wrong sign in the rotation would show.
    engine::Object& player = Place("Player", {3, 0, -4}, 37);
    map->SetTarget(&player);
    for (bool turning : {false, true}) {
        map->rotateWithTarget = turning;
        world.Step();
        for (glm::vec3 p : {glm::vec3{3, 0, -4}, glm::vec3{12, 0, 5}, glm::vec3{-20, 0, 9}}) {
            const glm::vec2 uv = map->MapToUv(map->WorldToMap(p));
            const glm::vec2 expected = map->Area().WorldToUv(p);
            EXPECT_NEAR(uv.x, expected.x, 1e-4f) << turning;
            EXPECT_NEAR(uv.y, expected.y, 1e-4f) << turning;
        }
        // The image's corners are the map rect's corners on the ground.
        const glm::vec2 h = map->HalfSize();
        const glm::vec2 topRight = map->MapToUv({h.x, h.y});
        EXPECT_NEAR(image->uvCorners[1].x, topRight.x, 1e-5f);
        EXPECT_NEAR(image->uvCorners[1].y, topRight.y, 1e-5f);
    }
}

}  // namespace
}  // namespace kits
