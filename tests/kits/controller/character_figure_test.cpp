// The body with the real warrior figure: the animator parameters it drives and its footsteps by
// surface. (The Skirmish scene's player is tried in tests/kits/horse/skirmish_scene_test.cpp.)
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "kits/controller/climbable_surface.h"
#include "kits/controller/surface_kind.h"
#include "kits/controller/water_volume.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/kits/controller/body_world.h"

namespace kits::test {
namespace {

class FigureTest : public BodyWorld {
  protected:
    // The warrior is hung under the body, and one step then runs before any test begins. The
    // animator is looked up on the figure's root and may be null, which the first test asserts
    // against.
    FigureTest() {
        engine::AssetRef<engine::Prefab> warrior("prefabs/figures/warrior.prefab.json",
                                                 &world.GetAssets());
        figure = &world.Instantiate(warrior, {0, 0, 0}, glm::quat(1, 0, 0, 0), &body);
        world.Step();
        animator = figure->GetComponent<engine::Animator>();
    }

    engine::Object* figure = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(FigureTest, DrivesTheFiguresLocomotionJumpCrouchHitAndDeath) {
    ASSERT_NE(animator, nullptr);
    // Time enough to speed up to a full run, so that the speed parameter has settled at runSpeed.
    Hold(Moving(0, 1), 1.5);
    EXPECT_NEAR(animator->GetFloat("speed"), character->runSpeed, 0.05);
    EXPECT_EQ(animator->GetCurrentStateName(), "locomotion");

    ControlIntent jump;
    jump.jump = true;
    // Hold sends the press with the first of its 12 frames only, so this is one jump, caught while
    // the body is still in the air.
    Hold(jump, 0.2);
    EXPECT_TRUE(animator->GetBool("airborne"));
    EXPECT_EQ(animator->GetCurrentStateName(), "jump");
    Hold(ControlIntent{}, 1.5);
    EXPECT_FALSE(animator->GetBool("airborne"));

    ControlIntent crouch;
    crouch.crouch = true;
    Hold(crouch, 0.5);
    EXPECT_TRUE(animator->GetBool("crouch"));
    EXPECT_EQ(animator->GetCurrentStateName(), "crouch");
    Hold(ControlIntent{}, 0.5);

    health->TakeDamage(10);
    world.RunFrames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "hit");
    // Lets the hit reaction play out before the killing blow, so that death is seen to follow from
    // an ordinary state.
    world.RunSeconds(1);
    health->TakeDamage(500);
    world.RunFrames(2);
    EXPECT_TRUE(animator->GetBool("dead"));
    EXPECT_EQ(animator->GetCurrentStateName(), "death");
}

TEST_F(FigureTest, SwimsAndClimbsWithTheirOwnClips) {
    engine::Object& pool = world.CreateObject("Pool");
    // The water fills z = 5 to 11 from the ground up to y = 2, above the top of the 1.8 tall body.
    // It is a trigger, so the body can walk in.
    pool.GetTransform().SetPosition({0, 1, 8});
    auto& water = pool.AddComponent<engine::BoxCollider>();
    water.size = {6, 2, 6};
    water.isTrigger = true;
    pool.AddComponent<WaterVolume>();
    Hold(Moving(0, 1), 2.5);
    ASSERT_EQ(character->GetMode(), MovementMode::Swim);
    // The move written last is still held, so the body keeps swimming while the animator has 30
    // frames to reach the clip.
    world.RunFrames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "swim");

    // Put down away from the pool, in front of a wall whose near face is at z = 3 and whose top is
    // at y = 4.
    body.GetTransform().SetPosition({20, 0, 0});
    engine::Object& wall = AddBox("Wall", {20, 2, 4}, {4, 4, 2});
    wall.AddComponent<ClimbableSurface>();
    Hold(Moving(0, 1), 2.0);
    ASSERT_EQ(character->GetMode(), MovementMode::Climb);
    EXPECT_EQ(animator->GetCurrentStateName(), "climb");
    EXPECT_NEAR(animator->speed, 1, 0.05) << "paced to the climb";
    // No movement, but still on the wall: the clip is frozen by setting the animator's speed to 0.
    Hold(Moving(0, 0), 0.3);
    EXPECT_NEAR(animator->speed, 0, 1e-3) << "holds still on the face";
    // Long enough to reach the top and step onto it. The animator's speed must be restored there,
    // or every later clip would run at the climb's pace.
    Hold(Moving(0, 1), 4.0);
    ASSERT_EQ(character->GetMode(), MovementMode::OnFoot);
    EXPECT_EQ(animator->speed, 1) << "its own pace back after the climb";
}

TEST_F(FigureTest, TheFigureGlidesBetweenFixedStepsAtAnyFrameRate) {
    // Reaches a steady run first, since the loop compares each frame with the full speed.
    Hold(Moving(1, 0), 1.0);
    float last = figure->GetTransform().GetPosition().x;
    float expected = character->runSpeed / 60;
    for (int i = 0; i < 30; ++i) {
        Hold(Moving(1, 0), 1.0 / 60);
        float x = figure->GetTransform().GetPosition().x;
        // Steps of 0.02 s under frames of 1/60 s: without gliding every sixth frame stands still.
        EXPECT_NEAR(x - last, expected, expected * 0.1f) << "frame " << i;
        last = x;
    }
    // The smoothed figure may trail or lead the body slightly, but must not drift away from it.
    EXPECT_LT(std::abs(figure->GetTransform().GetPosition().x - Position().x), 0.1f);
    // Switching the character off must also remove the smoothing offset, or the figure would stay
    // shifted from its body.
    character->SetEnabled(false);
    EXPECT_EQ(figure->GetTransform().localPosition, glm::vec3(0.0f));
}

// Writes a short silent PCM file, enough for the audio model to play it.
void WriteWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // A tenth of a second: 2205 samples at 22050 per second, two bytes each, which makes 4410
    // bytes of sound.
    const uint32_t samples = 2205, rate = 22050, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Copies the number as it lies in memory. WAV fields are little-endian, so this counts on a
    // machine of that byte order.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data,
    // here 4446.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Format block: its length of 16 bytes, plain PCM, one channel, then the sample rate, bytes
    // per second, bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
}

// A world of its own assets: just the footstep clips, so which one plays can be seen.
class FootstepTest : public BodyWorld {
  protected:
    // Static because the base class needs the options before this fixture exists. The folder is a
    // function static and outlives the single test, so later tests in the process write the same
    // twelve files again.
    static engine::WorldOptions SoundOptions() {
        engine::WorldOptions options;
        // One folder per test process: CTest runs the cases of this suite side by side.
        static engine::testing::TempDir assets;
        options.assetsDir = assets.Path();
        for (const char* surface : {"grass", "stone", "wood", "water"}) {
            for (int i = 1; i <= 3; ++i) {
                WriteWav(options.assetsDir / "audio" / "sfx" /
                         ("footstep_" + std::string(surface) + "_" + std::to_string(i) + ".wav"));
            }
        }
        return options;
    }

    FootstepTest() : BodyWorld(SoundOptions()) {
        // A bare animator without any clips stands in for the figure: the tests raise its footstep
        // event themselves.
        animator = &world.CreateObject("Figure", &body).AddComponent<engine::Animator>();
        world.Step();
    }

    // The clip of the footstep the body plays at `feet`, "" when none.
    std::string StepAt(glm::vec3 feet) {
        body.GetTransform().SetPosition(feet);
        // A few frames for the body to settle on the new ground before the step is judged.
        world.RunFrames(3);
        auto* audio = world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend();
        // Counted after settling, so that sounds started on the way do not pass for the footstep.
        // The list only needs comparing by length, since a new voice is appended at its end.
        size_t before = audio->StartedVoices().size();
        animator->onAnimationEvent.Raise(
            engine::AnimationEvent{"footstep", "locomotion", "walk", 0});
        world.Step();
        if (audio->StartedVoices().size() == before) return "";
        return audio->StartedVoices().back().clipPath;
    }

    engine::Animator* animator = nullptr;
};

TEST_F(FootstepTest, FootstepsSoundLikeTheGroundUnderfoot) {
    // The fixture's ground has no SurfaceKind: it counts as grass.
    EXPECT_NE(StepAt({0, 0, 0}).find("footstep_grass_"), std::string::npos);
    // The top is at 0.25 + 0.5 / 2 = 0.5, the height at which the feet are set down.
    engine::Object& deck = AddBox("Deck", {10, 0.25f, 0}, {4, 0.5f, 4});
    deck.AddComponent<SurfaceKind>().surface = Surface::Wood;
    EXPECT_NE(StepAt({10, 0.5f, 0}).find("footstep_wood_"), std::string::npos);
    engine::Object& flags = AddBox("Flags", {-10, 0.1f, 0}, {4, 0.2f, 4});
    // The kind is left at its default, which has to sound like stone; ground without the component
    // counts as grass instead.
    flags.AddComponent<SurfaceKind>();
    EXPECT_NE(StepAt({-10, 0.2f, 0}).find("footstep_stone_"), std::string::npos);
    engine::Object& ford = world.CreateObject("Ford");
    // The water reaches from y = -0.2 to 0.6, so feet on the ground at 0 stand in it. Water has to
    // win over the grass beneath.
    ford.GetTransform().SetPosition({0, 0.2f, 10});
    auto& water = ford.AddComponent<engine::BoxCollider>();
    water.size = {4, 0.8f, 4};
    water.isTrigger = true;
    ford.AddComponent<WaterVolume>();
    EXPECT_NE(StepAt({0, 0, 10}).find("footstep_water_"), std::string::npos);
}

TEST_F(FootstepTest, NoFootstepsInTheAirOrWhenDead) {
    ASSERT_TRUE(character->Jump(false));
    world.Step();
    // Its own position is passed in, so the body is not moved and stays in mid-jump through the
    // frames StepAt runs.
    EXPECT_EQ(StepAt(Position()), "");
    // Back on the ground before it dies, so that only death can explain the silence.
    world.RunSeconds(1.5);
    health->TakeDamage(500);
    EXPECT_EQ(StepAt(Position()), "");
}

}  // namespace
}  // namespace kits::test
