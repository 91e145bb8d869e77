// How particles reach the picture: one draw, blending by kind, depth against the opaque pass,
// fog, and their place in the window's frame.
#include "frontend/particle_renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "frontend/gl/render_target.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

constexpr int kSize = 160;

// Draws the particle systems of the fixture's world into an offscreen target and samples the
// picture. Add makes and fills a system, Draw renders all of them at once, and Pixel finds the
// spot where a world point landed.
class ParticleRendererTest : public WindowTest {
  protected:
    // GL objects live inside the window's context: made after it opens, gone before it closes.
    void SetUp() override {
        WindowTest::SetUp();
        // Without a frontend there is no context to make GL objects in. TearDown still works then,
        // since resetting an empty pointer does nothing.
        if (!frontend) return;
        target_ = std::make_unique<RenderTarget>();
        renderer_ = std::make_unique<ParticleRenderer>();
    }
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        WindowTest::TearDown();
    }

    // A system holding `count` still particles at `at` (world space unless told), each of the
    // given colour and width.
    engine::ParticleSystem& Add(glm::vec3 at, engine::Color color, engine::ParticleBlend blend,
                                int count = 1, float size = 1) {
        engine::ParticleSystem* system;
        {
            // Held while the component is set up, so that playOnAwake is already false when
            // lifecycle resumes. The block ends the hold before Emit.
            auto hold = world->SuspendLifecycle();
            engine::Object& object = world->CreateObject("Effect" + std::to_string(++made_));
            object.GetTransform().SetPosition(at);
            system = &object.AddComponent<engine::ParticleSystem>();
            system->playOnAwake = false;
            // A long life without speed keeps the particles where they were put, and equal start
            // and end values below make their look independent of their age.
            system->lifetime = {100, 100};
            system->startSpeed = {0, 0};
            system->startColor = system->endColor = color;
            system->startSize = system->endSize = size;
            system->blendMode = blend;
        }
        system->Emit(count);
        return *system;
    }

    // Particles alone, seen from the origin along +z, over a dark blue background whose depth
    // is `clearDepth` (1: nothing opaque; 0: an opaque wall nearer than everything).
    RgbaImage Draw(const ParticleFog& fog = {}, float clearDepth = 1, bool clear = true) {
        target_->Ensure({kSize, kSize}, 0);
        target_->BindForDrawing();
        glViewport(0, 0, kSize, kSize);
        // Without clearing, the colour and depth of the previous draw stay, so a second draw lands
        // on top of the first.
        if (clear) {
            glClearColor(0.1f, 0.1f, 0.3f, 1);
            glClearDepthf(clearDepth);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The clear depth is lasting GL state, so it goes back to its initial 1 for whatever
            // clears next.
            glClearDepthf(1);
        }
        // A glm projection looks along -z and the world here is seen along +z; flipping z joins
        // the two and leaves x and y alone.
        const glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1});
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
        stats = renderer_->Draw(*world, view, projection, fog);
        return target_->Read();
    }

    // Pixel of a world point at depth z straight ahead, x metres to the right.
    static std::array<int, 3> Pixel(const RgbaImage& image, float x, float y, float z) {
        // Half of the 60 degree view is 30 degrees, so at depth z the picture spans 2 * z *
        // tan(30) metres: at z = 5 about 5.77 metres over 160 pixels, or 27.7 pixels per metre.
        const float perMetre = kSize / (2 * z * std::tan(glm::radians(30.0f)));
        const int px = kSize / 2 + static_cast<int>(x * perMetre);
        // Picture rows count down from the top, so y is subtracted.
        const int py = kSize / 2 - static_cast<int>(y * perMetre);
        const std::uint8_t* p = image.At(px, py);
        return {p[0], p[1], p[2]};
    }

    // Counts from the latest Draw.
    ParticleFrameStats stats;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<ParticleRenderer> renderer_;
    // Gives each object made by Add a different name.
    int made_ = 0;
};

TEST_F(ParticleRendererTest, EverySystemOfBothBlendsGoesIntoOneDraw) {
    Add({-1, 0, 6}, {1, 0, 0, 1}, engine::ParticleBlend::Alpha, 5);
    Add({1, 0, 6}, {1, 1, 0, 1}, engine::ParticleBlend::Additive, 7);
    // Added with a count of 0, so that the space changes before any particle exists. The two
    // emitted afterwards must join the world space ones in the same draw.
    engine::ParticleSystem& carried = Add({0, 1, 6}, {0, 1, 0, 1}, engine::ParticleBlend::Alpha, 0);
    carried.simulationSpace = engine::ParticleSpace::Local;
    carried.Emit(2);
    // Both still hold particles (Emit works on them), but neither is shown.
    engine::ParticleSystem& off = Add({0, -1, 6}, {1, 1, 1, 1}, engine::ParticleBlend::Additive, 0);
    off.SetEnabled(false);
    off.Emit(4);
    engine::ParticleSystem& away =
        Add({0, -1, 6}, {1, 1, 1, 1}, engine::ParticleBlend::Additive, 0);
    away.GetGameObject().SetActive(false);
    away.Emit(3);
    // The hidden systems do hold 4 + 3 particles, so the 5 + 7 + 2 = 14 counted below shows that
    // they were skipped, not that they were empty.
    ASSERT_EQ(off.ParticleCount() + away.ParticleCount(), 7);
    Draw();
    EXPECT_EQ(stats.particles, 14) << "disabled systems and inactive objects are not drawn";
    EXPECT_EQ(stats.drawCalls, 1);
}

TEST_F(ParticleRendererTest, AdditiveParticlesAddLightAndAlphaOnesCoverInARoundSprite) {
    Add({-1.5f, 0, 5}, {1, 0, 0, 1}, engine::ParticleBlend::Additive);
    Add({1.5f, 0, 5}, {0, 1, 0, 1}, engine::ParticleBlend::Alpha);
    const RgbaImage image = Draw();
    const auto glow = Pixel(image, -1.5f, 0, 5);
    EXPECT_GT(glow[0], 240);
    // The background's blue is 0.3 * 255 = 76.5, and red light adds nothing to it.
    EXPECT_NEAR(glow[2], 77, 4) << "light is added: the blue behind stays";
    const auto cover = Pixel(image, 1.5f, 0, 5);
    EXPECT_GT(cover[1], 240);
    EXPECT_LT(cover[2], 8) << "an opaque centre hides what is behind";
    // The sprite is round and soft: the quad's corner is untouched, half way out is between.
    EXPECT_NEAR(Pixel(image, 1.5f + 0.46f, 0.46f, 5)[2], 77, 4);
    // The sprite is 1 metre wide, so 0.25 metres out is half of its radius.
    const auto half = Pixel(image, 1.5f + 0.25f, 0, 5);
    EXPECT_GT(half[1], 60);
    EXPECT_LT(half[1], 240);
}

TEST_F(ParticleRendererTest, SeeThroughParticlesAreDrawnFarToNearWhateverTheirOrder) {
    // Added nearest first, the reverse of what blending needs. The farther ones are wide enough to
    // cover the centre pixel too, so drawing in the order of adding would leave blue on top
    // instead of red.
    Add({0, 0, 4}, {1, 0, 0, 1}, engine::ParticleBlend::Alpha);
    Add({0, 0, 8}, {0, 1, 0, 1}, engine::ParticleBlend::Alpha, 1, 3);
    Add({0, 0, 12}, {0, 0, 1, 1}, engine::ParticleBlend::Alpha, 1, 6);
    const auto centre = Pixel(Draw(), 0, 0, 4);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 8) << "the nearest one is on top";
}

TEST_F(ParticleRendererTest, OpaqueDepthHidesParticlesAndParticlesWriteNoDepth) {
    engine::ParticleSystem& near = Add({0, 0, 4}, {0.5f, 0, 0, 1}, engine::ParticleBlend::Additive);
    // 26 is the background's own red, 0.1 * 255 = 25.5: nothing was added to it.
    EXPECT_NEAR(Pixel(Draw({}, 0), 0, 0, 4)[0], 26, 4) << "behind an opaque wall: not drawn";

    engine::ParticleSystem& far =
        Add({0, 0, 8}, {0, 0, 0.5f, 1}, engine::ParticleBlend::Additive, 1, 2);
    // Add has already emitted one particle, which must stay out of the first picture. It is
    // emitted again once the near one is gone.
    far.Clear();
    const auto first = Pixel(Draw(), 0, 0, 4);
    near.Clear();
    far.Emit(1);
    // Nothing is cleared here, so the far particle at depth 8 is tested against the depth left
    // after the near one was drawn at 4. Had that one written depth, the far one's blue, about
    // 128, would be missing.
    const auto both = Pixel(Draw({}, 1, false), 0, 0, 4);
    EXPECT_GT(first[0], 140);
    EXPECT_GT(both[2], first[2] + 100) << "the far one still shows where the near one was drawn";
}

TEST_F(ParticleRendererTest, FogTakesAlphaParticlesToItsColourAndFadesAdditiveOnes) {
    Add({-1.5f, 0, 5}, {1, 0, 0, 1}, engine::ParticleBlend::Additive);
    Add({1.5f, 0, 5}, {0, 0, 1, 1}, engine::ParticleBlend::Alpha);
    // The fog is complete after 1 metre, so particles 5 metres away get its full effect.
    const ParticleFog thick{{1, 1, 0}, 0, 1};
    const RgbaImage fogged = Draw(thick);
    EXPECT_NEAR(Pixel(fogged, -1.5f, 0, 5)[0], 26, 4) << "light in thick fog is gone";
    // The particle is pure blue and the fog is yellow, so a pixel without blue shows that the fog
    // replaced the colour while the sprite still covers what is behind.
    const auto tinted = Pixel(fogged, 1.5f, 0, 5);
    EXPECT_GT(tinted[0], 240);
    EXPECT_GT(tinted[1], 240);
    EXPECT_LT(tinted[2], 8);
    const RgbaImage beforeFog = Draw(ParticleFog{{1, 1, 0}, 10, 20});
    EXPECT_GT(Pixel(beforeFog, -1.5f, 0, 5)[0], 240) << "nearer than the fog's start: untouched";
}

TEST_F(ParticleRendererTest, TheWindowsFrameDrawsParticlesAgainstTheScenesMeshes) {
    engine::Object& eye = world->CreateObject("Eye");
    eye.AddComponent<engine::Camera>().isMain = true;
    eye.GetComponent<engine::Camera>()->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    engine::Object& wall = world->CreateObject("Wall");
    wall.AddComponent<engine::MeshRenderer>().SetMaterial({{0.3f, 0.3f, 0.3f, 1}, "", {0, 0}});
    wall.GetTransform().localScale = {6, 6, 0.2f};
    engine::ParticleSystem& sparks =
        Add({0, 0, 5}, {1, 0.8f, 0.2f, 1}, engine::ParticleBlend::Additive, 30, 0.6f);
    // Add emits before the radius can be set, so those particles are dropped and emitted anew.
    sparks.emitRadius = 0.6f;
    sparks.Clear();
    sparks.Emit(30);
    // A square of 200 pixels around the centre (640, 360) of the 1280 by 720 picture.
    const engine::ScreenRect middle{540, 260, 200, 200};

    wall.GetTransform().SetPosition({0, 0, 9});
    RunFrames(1);
    const RgbaImage lit = Capture();
    // Only the sparks change between the two pictures, so the wall and the background cancel out
    // in the difference.
    sparks.Clear();
    const RgbaImage plain = Capture();
    EXPECT_GT(MeanDifference(lit, plain, middle), 10) << "sparks in front of the wall show";

    // The wall now stands at depth 3, nearer than the sparks around 5.
    wall.GetTransform().SetPosition({0, 0, 3});
    sparks.Emit(30);
    const RgbaImage hidden = Capture();
    sparks.Clear();
    EXPECT_LT(MeanDifference(hidden, Capture(), middle), 0.5) << "sparks behind the wall do not";
}

}  // namespace
}  // namespace frontend::testing
