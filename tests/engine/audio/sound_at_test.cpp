/*
 * Plays one-shot sounds at a point of a world and checks both sides of the call: the voice in the
 * headless backend and the temporary speaker object that carries it. The fixture writes a real WAV
 * file to a temporary assets folder, builds a world on it and puts a listener at the origin. Tests
 * then call PlaySoundAt, run the world and look at which voices and speakers remain.
 */
#include "engine/audio/sound_at.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_module.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using testing::PcmWav;
using testing::TempDir;
using testing::WriteBytes;

// A world whose assets folder holds one half-second clip, audio/sfx/step.wav, and a listener at
// the origin facing +Z.
class SoundAtTest : public ::testing::Test {
  protected:
    // The world takes its assets folder from its options, so the clip is written while those are
    // being made, before the world exists.
    SoundAtTest() : world(Options(dir)) {
        RegisterAudioTypes();
        AddDefaultSystems(world);
        world.CreateObject("Camera").AddComponent<AudioListener>();
    }

    static WorldOptions Options(const TempDir& dir) {
        std::filesystem::create_directories(dir.Path() / "audio/sfx");
        // 11025 frames at 22050 per second make the half second that the timing below relies on.
        WriteBytes(dir.Path() / "audio/sfx/step.wav", PcmWav(22050, 11025));
        WorldOptions options;
        options.assetsDir = dir.Path();
        return options;
    }

    HeadlessAudioBackend& Backend() { return *AudioSystem::Of(world).GetHeadlessBackend(); }
    std::vector<AudioSource*> Speakers() { return world.FindObjectsOfType<AudioSource>(); }

    // Must stay above world: members are built in this order, so the folder exists when Options
    // uses it, and it is destroyed only after the world.
    TempDir dir;
    World world;
};

TEST_F(SoundAtTest, PlaysOncePlacedAtThePoint) {
    PlaySoundAt(world, "audio/sfx/step.wav", {6, 0, 0}, 0.5f);
    ASSERT_EQ(Backend().StartedVoices().size(), 1u);
    const HeadlessVoice& voice = Backend().ActiveVoices().at(0);
    EXPECT_EQ(voice.clipPath, "audio/sfx/step.wav");
    EXPECT_FLOAT_EQ(voice.pan, 1) << "heard from the right of the listener";
    // 6 m with the default range (2 .. 40, inverse distance), at half volume.
    EXPECT_NEAR(voice.volume, 0.5f * (2.0f / 6 - 0.05f) / 0.95f, 1e-5f);
    ASSERT_EQ(Speakers().size(), 1u);
    const AudioSource& speaker = *Speakers()[0];
    EXPECT_EQ(speaker.spatialBlend, 1);
    EXPECT_EQ(speaker.GetGameObject().GetTransform().GetPosition(), glm::vec3(6, 0, 0));
    // Four times the length of the clip, time enough for a wrongly looping sound to start again.
    world.RunSeconds(2);
    EXPECT_EQ(Backend().StartedVoices().size(), 1u) << "never repeats";
}

TEST_F(SoundAtTest, TheRangeGivenSaysHowFarItCarries) {
    PlaySoundAt(world, "audio/sfx/step.wav", {0, 0, 60}, 1, {10, 100, AudioRolloff::Linear});
    ASSERT_EQ(Backend().ActiveVoices().size(), 1u);
    // Sixty metres is 50 past the near range of 10, out of the 90 between near and far, which
    // leaves a gain of about 0.44.
    EXPECT_NEAR(Backend().ActiveVoices()[0].volume, 1 - 50.0f / 90, 1e-5f);
}

TEST_F(SoundAtTest, TheSpeakerIsRemovedOnceTheClipHasPlayed) {
    PlaySoundAt(world, "audio/sfx/step.wav", {1, 0, 1});
    // Just short of the half-second clip, so both speaker and voice must still be there. The next
    // run reaches 0.75 s, which leaves some frames of slack for the removal.
    world.RunSeconds(0.45);
    EXPECT_EQ(Speakers().size(), 1u);
    EXPECT_FALSE(Backend().ActiveVoices().empty());
    world.RunSeconds(0.3);
    EXPECT_TRUE(Speakers().empty());
    EXPECT_TRUE(Backend().ActiveVoices().empty());
}

TEST_F(SoundAtTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    // Capturing must begin before the calls. All three ask for the same path, and only one line
    // may name it.
    LogCapture log;
    for (int i = 0; i < 3; ++i) PlaySoundAt(world, "audio/sfx/nothing_here.wav", {0, 0, 0});
    int mentions = 0;
    for (const std::string& line : log.Lines())
        mentions += line.find("nothing_here.wav") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(Backend().StartedVoices().empty());
    EXPECT_TRUE(Speakers().empty());
}

// Only the scene module is installed, so there is no audio system to ask. The call must then do
// nothing at all: no speaker is left after a step and not a line is logged.
TEST(SoundAtWithoutAudio, AWorldWithoutAnAudioSystemPlaysNothing) {
    World world;
    InstallSceneModule(world);
    LogCapture log;
    PlaySoundAt(world, "audio/sfx/step.wav", {0, 0, 0});
    world.Step();
    EXPECT_TRUE(world.FindObjectsOfType<AudioSource>().empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
