// What the 3D pass shows: a lit yard (tests/frontend/fixtures/render) with sun shadows, a sky
// above the ground and fog toward the horizon, drawn in few instanced calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

// Loads the yard and leads from world points to picture pixels, so that a test can sample the
// colour of a known spot.
class SceneRenderTest : public WindowTest {
  protected:
    // Set in the constructor, so the folder is in place before SetUp opens the window and loads
    // the scene.
    SceneRenderTest() { assetsDir = DUNMARROW_SOURCE_DIR "/tests/frontend/fixtures/render"; }

    void SetUp() override {
        WindowTest::SetUp();
        LoadScene("RenderYard");
        ground = world->Find("Ground")->GetComponent<engine::Terrain>();
        ASSERT_NE(ground, nullptr);
    }

    // Where a world point lands in the picture (top row first); false when off screen.
    bool ToPixel(glm::vec3 world, glm::ivec2* pixel) const {
        // This is the view of the last frame drawn, so a test has to capture or run a frame before
        // asking for pixels.
        const glm::vec4 clip =
            frontend->GetRenderer().LastSceneView().viewProjection * glm::vec4(world, 1);
        // For a point behind the camera w is not positive, and dividing by it would mirror the
        // point into the picture.
        if (clip.w <= 0) return false;
        // After the division the picture runs from -1 to 1 with y up; (0, 0) becomes pixel (640,
        // 360).
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        *pixel = {static_cast<int>((ndc.x * 0.5f + 0.5f) * 1280),
                  static_cast<int>((0.5f - ndc.y * 0.5f) * 720)};
        // Two pixels are kept free at the edges, so a sample of 5 by 5 around the pixel still
        // fits: 1277 + 2 = 1279 is the last column.
        return pixel->x >= 2 && pixel->y >= 2 && pixel->x < 1278 && pixel->y < 718;
    }

    // Averages 3 by 3 pixels, so one odd pixel counts for little, and weights the channels roughly
    // as the eye does.
    static double Luminance(const RgbaImage& image, glm::ivec2 p) {
        const auto c =
            MeanColor(image, {static_cast<float>(p.x - 1), static_cast<float>(p.y - 1), 3, 3});
        return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
    }

    glm::vec3 Ground(float x, float z) const { return {x, ground->HeightAt(x, z), z}; }

    // Points from the sun toward the ground; negate it to look toward the sun.
    glm::vec3 SunTravel() const {
        return glm::normalize(world->Find("Sun")->GetTransform().Forward());
    }

    engine::Terrain* ground = nullptr;
};

// Whether a ray meets an axis-aligned box (slab test).
bool RayHitsBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 lo, glm::vec3 hi) {
    // Starting at 0 rules out boxes that lie behind the origin.
    float near = 0, far = 1e9f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these two faces stays between them or outside them along its whole
        // length, so the origin decides, and the division by almost zero is avoided.
        if (std::abs(direction[a]) < 1e-6f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float t0 = (lo[a] - origin[a]) / direction[a];
        float t1 = (hi[a] - origin[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is in the box from its latest entry to its earliest exit. Entries at 2, 3 and 1
        // with exits at 5, 4 and 6 leave 3 to 4; an exit at 2.5 would leave nothing, which is a
        // miss.
        near = std::max(near, t0);
        far = std::min(far, t1);
    }
    return near <= far;
}

TEST_F(SceneRenderTest, GroundInTheBoxsShadowIsClearlyDarkerThanLitGround) {
    const RgbaImage image = Capture();
    const glm::vec3 box = world->Find("Box")->GetTransform().GetPosition();
    const glm::vec3 eye = world->Find("Main Camera")->GetTransform().GetPosition();
    const glm::vec3 toSun = -SunTravel();
    // Ground points around the box: in shadow when the way to the sun passes well inside the
    // box, lit when it passes well clear of everything; only points the camera sees count.
    std::vector<double> shadowed, lit;
    for (float x = -8; x <= 8; x += 0.25f) {
        for (float z = 4; z <= 18; z += 0.25f) {
            const glm::vec3 p = Ground(x, z) + glm::vec3(0, 0.02f, 0);
            glm::ivec2 pixel{0, 0};
            if (!ToPixel(p, &pixel)) continue;
            // Skips ground whose pixel would show the box instead. The ray runs on beyond p, so
            // ground in front of the box on the same line of sight is skipped as well.
            if (RayHitsBox(eye, p - eye, box - glm::vec3(1.2f), box + glm::vec3(1.2f))) continue;
            // The box tested here is smaller than the one for clear, so points in the band between
            // them go into neither list and the soft edge of the shadow does not blur the
            // comparison.
            const bool core = RayHitsBox(p, toSun, box - glm::vec3(0.6f), box + glm::vec3(0.6f));
            const bool clear = !RayHitsBox(p, toSun, box - glm::vec3(2), box + glm::vec3(2)) &&
                               std::abs(x + 5) > 4;  // away from the near pillar and its shadow
            if (core) shadowed.push_back(Luminance(image, pixel));
            if (clear && glm::distance(p, box) < 8) lit.push_back(Luminance(image, pixel));
        }
    }
    // Enough samples for a steady median, which also could not be taken from an empty list.
    ASSERT_GT(shadowed.size(), 10u) << "the box's shadow is not in view";
    ASSERT_GT(lit.size(), 10u);
    // A median is not moved by a few stray pixels. The list is taken by value because nth_element
    // reorders it.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    EXPECT_LT(median(shadowed), 0.75 * median(lit))
        << "shadowed " << median(shadowed) << ", lit " << median(lit);
}

TEST_F(SceneRenderTest, TheSkyAboveIsBlueAndTheGroundBelowIsNot) {
    const RgbaImage image = Capture();
    const auto sky = MeanColor(image, {0, 0, 1280, 40});
    const auto grass = MeanColor(image, {0, 640, 1280, 80});
    EXPECT_GT(sky[2], sky[0] + 30) << "the top of the picture is not a blue sky";
    EXPECT_GT(grass[1], grass[2] + 20) << "the bottom of the picture is not green ground";
    EXPECT_GT(std::abs(sky[2] - grass[2]) + std::abs(sky[1] - grass[1]), 60);
}

TEST_F(SceneRenderTest, FogTurnsAFarPillarTowardTheHorizonColour) {
    const RgbaImage image = Capture();
    // The expected colour comes from a default Environment, scaled to the 0 to 255 range of the
    // picture, so the test relies on the yard showing the default horizon.
    const engine::Environment defaults;
    const glm::dvec3 horizon = glm::dvec3(defaults.skyHorizonColor.r, defaults.skyHorizonColor.g,
                                          defaults.skyHorizonColor.b) *
                               255.0;
    auto distanceToHorizon = [&](const char* name) {
        const glm::vec3 centre = world->Find(name)->GetTransform().GetPosition();
        glm::ivec2 pixel{0, 0};
        // EXPECT rather than ASSERT, which returns without a value and would not compile in a
        // lambda that returns a distance.
        EXPECT_TRUE(ToPixel(centre, &pixel)) << name;
        const auto c = MeanColor(
            image, {static_cast<float>(pixel.x - 2), static_cast<float>(pixel.y - 2), 5, 5});
        return glm::distance(glm::dvec3(c[0], c[1], c[2]), horizon);
    };
    const double nearPillar = distanceToHorizon("NearPillar");
    const double farPillar = distanceToHorizon("FarPillar");
    EXPECT_LT(farPillar, 0.35 * nearPillar) << "near " << nearPillar << ", far " << farPillar;
}

TEST_F(SceneRenderTest, AnEnvironmentColoursTheSky) {
    const auto before = MeanColor(Capture(), {0, 0, 1280, 40});
    auto& environment = world->CreateObject("Dusk").AddComponent<engine::Environment>();
    // Mostly red where the sky was blue, so red must rise and blue must fall.
    environment.skyZenithColor = {0.8f, 0.2f, 0.1f, 1};
    RunFrames(1);
    const auto after = MeanColor(Capture(), {0, 0, 1280, 40});
    EXPECT_GT(after[0], before[0] + 60);
    EXPECT_LT(after[2], before[2] - 60);
}

// Many copies of one mesh and look cost one draw in the view and one in the shadow map;
// what is behind the camera costs nothing.
TEST_F(SceneRenderTest, CopiesShareADrawCallAndWhatIsOutOfViewIsCulled) {
    // A frame before the additions gives the counts to subtract, so the yard's own meshes do not
    // matter.
    RunFrames(1);
    const SceneFrameStats before = frontend->LastFrame().scene;
    engine::Material stone;
    stone.color = {0.5f, 0.5f, 0.5f, 1};
    stone.smoothness = 0.05f;
    for (int i = 0; i < 60; ++i) {
        engine::Object& rock = world->CreateObject("Rock");
        // The remainder gives x from -5 to 4 and the whole division below gives z from 6 to 11: a
        // grid of ten by six in front of the camera.
        const float x = static_cast<float>(i % 10) - 5;
        const float z = 6 + static_cast<float>(i / 10);
        rock.GetTransform().localPosition = Ground(x, z);
        rock.GetTransform().localScale = glm::vec3(0.3f);
        auto& renderer = rock.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::PrimitiveMesh::Sphere;
        renderer.SetMaterial(stone);
        // Far and near copies take different meshes; colour never splits a draw.
        stone.color.r = 0.4f + 0.005f * static_cast<float>(i);
    }
    for (int i = 0; i < 20; ++i) {
        engine::Object& behind = world->CreateObject("Behind");
        behind.GetTransform().localPosition = Ground(static_cast<float>(i), -30);
        behind.AddComponent<engine::MeshRenderer>().mesh = engine::PrimitiveMesh::Cone;
    }
    RunFrames(1);
    const SceneFrameStats after = frontend->LastFrame().scene;
    // The 60 rocks count as meshes and the 20 cones only as culled.
    EXPECT_EQ(after.meshes, before.meshes + 60);
    EXPECT_EQ(after.culled, before.culled + 20);
    EXPECT_LE(after.drawCalls - before.drawCalls, 3)
        << "full and coarse spheres, and one shadow draw";
    // Rocks that were not drawn at all would pass the upper limit, so there is a lower one too.
    EXPECT_GE(after.drawCalls - before.drawCalls, 1);
}

TEST_F(SceneRenderTest, ARebuiltTerrainIsDrawnWithItsNewHeights) {
    const RgbaImage before = Capture();
    // The size has to change before Rebuild, which makes the new heights.
    ground->size.y = 30;
    ground->Rebuild();
    RunFrames(1);
    EXPECT_GT(MeanDifference(before, Capture(), {0, 200, 1280, 120}), 5)
        << "the hills along the horizon did not change";
}

TEST_F(SceneRenderTest, WithoutASunTheShadowsGoAndTheSceneStillDraws) {
    world->Find("Sun")->GetComponent<engine::Light>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(frontend->LastFrame().scene.shadowDrawCalls, 0);
    // A frame that drew nothing would have no shadow draws either, so the meshes and the colours
    // are checked as well.
    EXPECT_GT(frontend->LastFrame().scene.meshes, 0);
    EXPECT_GT(DistinctColors(Capture()), 16);
}

}  // namespace
}  // namespace frontend::testing
