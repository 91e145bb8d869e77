// Placed sounds in a running world: the listener's object is the ear, and every frame each voice
// is re-levelled and re-panned from where its source and the listener are.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/audio/audio_world_fixture.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using testing::Clip;

// Adds one listener at the origin to the audio world. Facing +Z, it has +X on its right, which the
// expected pans build on.
class SpatialAudioTest : public testing::AudioWorldTest {
  protected:
    SpatialAudioTest() {
        ear = &world.CreateObject("Camera");
        ear->AddComponent<AudioListener>();
    }

    // A placed source of a long clip at `position`, sounding.
    AudioSource& PlacedAt(glm::vec3 position, const char* name = "Placed") {
        // Ten seconds outlasts the frames these tests run, so a voice doesn't end by itself in the
        // middle of a check.
        AudioSource& s = MakeSource(name, Clip("hit", 10));
        // Leaves the Play call below as the one start; a second voice would fail the count in
        // Only.
        s.playOnAwake = false;
        s.spatialBlend = 1;
        s.minDistance = 2;
        s.maxDistance = 40;
        // Set before Play, because a voice is placed from its very first level and some tests read
        // it without a step.
        s.GetGameObject().GetTransform().SetPosition(position);
        s.Play();
        return s;
    }
    // Reads the one voice a test expects. With no voice at all, at() throws and ends the test
    // instead of reading past the list.
    const HeadlessVoice& Only() {
        EXPECT_EQ(Voices().size(), 1u);
        return Voices().at(0);
    }

    Object* ear = nullptr;
};

TEST_F(SpatialAudioTest, VolumeFallsWithDistanceBetweenNearAndFarAndIsSilentBeyond) {
    // One metre is inside the near range of 2, so the gain begins at its full value of 1.
    AudioSource& s = PlacedAt({0, 0, 1});
    Transform& at = s.GetGameObject().GetTransform();
    world.Step();
    EXPECT_FLOAT_EQ(Only().volume, 1) << "inside the near range";
    float previous = 1;
    // Runs from 3 to 39 m, all between the near and far range, so each step must be quieter than
    // the last yet still heard.
    for (float d = 3; d < 40; d += 3) {
        at.SetPosition({0, 0, d});
        world.Step();
        EXPECT_LT(Only().volume, previous) << d << " m";
        EXPECT_GT(Only().volume, 0) << d << " m";
        previous = Only().volume;
    }
    at.SetPosition({0, 0, 40.5f});
    world.Step();
    EXPECT_EQ(Only().volume, 0);
    EXPECT_TRUE(s.IsPlaying()) << "out of earshot is silent, not stopped";
}

// At 21 m the source is halfway between 2 and 40, so the linear gain is 0.5; the source volume and
// the master volume each halve it again to 0.125. No step runs before the check, so the voice
// already sounding must be re-levelled at once.
TEST_F(SpatialAudioTest, SourceVolumeAndMasterScaleThePlacedLevel) {
    AudioSource& s = PlacedAt({0, 0, 21});
    s.rolloff = AudioRolloff::Linear;
    s.volume = 0.5f;
    Audio().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Only().volume, 0.125f);
}

TEST_F(SpatialAudioTest, PansToTheSideTheSourceIsOnAsTheListenerFaces) {
    PlacedAt({10, 0, 0});
    EXPECT_FLOAT_EQ(Only().pan, 1) << "the start is already placed";
    // Half a turn puts +X on the listener's left, so the same source flips from full right to full
    // left.
    ear->GetTransform().SetEulerAngles({0, 180, 0});
    world.Step();
    EXPECT_FLOAT_EQ(Only().pan, -1);
    ear->GetTransform().SetEulerAngles({0, 270, 0});
    world.Step();
    EXPECT_NEAR(Only().pan, 0, 1e-5f) << "straight ahead";
}

TEST_F(SpatialAudioTest, TwoDimensionalSourcesSoundAsBeforeWhereverTheyAre) {
    // The blend stays at its default here. Half a kilometre away and to the right, the source
    // would be silent if it were placed, so the unchanged volume and centred pan show that its
    // position is not used.
    AudioSource& plain = MakeSource("Music", Clip("music", 10));
    plain.GetGameObject().GetTransform().SetPosition({500, 0, 0});
    plain.volume = 0.8f;
    plain.Play();
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(Only().volume, 0.8f);
    EXPECT_EQ(Only().pan, 0);
}

TEST_F(SpatialAudioTest, AVoiceFollowsItsMovingSourceAndTheListener) {
    AudioSource& s = PlacedAt({-10, 0, 0});
    Transform& at = s.GetGameObject().GetTransform();
    EXPECT_FLOAT_EQ(Only().pan, -1);
    // It runs past in front, from left to right, and the pan sweeps across with it.
    float previous = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        at.SetPosition({-10 + frame, 0, 3});
        world.Step();
        EXPECT_GT(Only().pan, previous) << "frame " << frame;
        previous = Only().pan;
    }
    EXPECT_GT(previous, 0.9f);
    const float before = Only().volume;
    // The source rests at (10, 0, 3), so this takes the distance from about 10.4 m to 23 m.
    ear->GetTransform().SetPosition({10, 0, -20});
    world.Step();
    EXPECT_LT(Only().volume, before) << "walking away from it";
}

TEST_F(SpatialAudioTest, AVoiceOnAChildFollowsItsParent) {
    Object& rider = world.CreateObject("Rider");
    AudioSource& s = PlacedAt({0, 0, 0});
    // Parent and child are both at the origin when joined, so moving the parent afterwards puts
    // the child exactly 30 m to the right. The gain there is about 0.018, well under the limit
    // checked below.
    s.GetGameObject().SetParent(&rider);
    rider.GetTransform().SetPosition({30, 0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(Only().pan, 1);
    EXPECT_LT(Only().volume, 0.1f);
}

TEST_F(SpatialAudioTest, WithoutAListenerPlacedSoundsPlayUnplacedWithOneWarning) {
    // Disabling the only listener must leave the audio system with none, just as if it had been
    // removed.
    ear->GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_EQ(Audio().GetListener(), nullptr);
    // Starts before the two sounds so that both chances to warn are captured; the count below
    // allows one warning for the two sources together.
    LogCapture log;
    PlacedAt({100, 0, 0}, "Far");
    PlacedAt({100, 0, 0}, "AlsoFar");
    for (const HeadlessVoice& v : Voices()) {
        EXPECT_EQ(v.volume, 1);
        EXPECT_EQ(v.pan, 0);
    }
    int warnings = 0;
    for (const std::string& line : log.Lines())
        warnings += line.find("no AudioListener") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // The two voices are still sounding, and one step places them again. At 100 m they are beyond
    // the far range of 40 and fall silent.
    ear->GetComponent<AudioListener>()->SetEnabled(true);
    world.Step();
    for (const HeadlessVoice& v : Voices()) EXPECT_EQ(v.volume, 0) << "placed again";
}

TEST_F(SpatialAudioTest, TheLatestEnabledListenerHearsAndHandsBackWhenItGoes) {
    PlacedAt({10, 0, 0});
    // This camera shares the origin with the first and differs only in facing the other way, so
    // the sign of the pan tells which of the two is hearing.
    Object& cutscene = world.CreateObject("CutsceneCamera");
    cutscene.GetTransform().SetEulerAngles({0, 180, 0});
    cutscene.AddComponent<AudioListener>();
    world.Step();
    EXPECT_EQ(Audio().GetListener(), cutscene.GetComponent<AudioListener>());
    EXPECT_FLOAT_EQ(Only().pan, -1);
    // The step after it lets the removal take effect; then the first listener, enabled all along,
    // takes over again and the pan returns to the right.
    world.Destroy(cutscene);
    world.Step();
    EXPECT_EQ(Audio().GetListener(), ear->GetComponent<AudioListener>());
    EXPECT_FLOAT_EQ(Only().pan, 1);
}

TEST_F(SpatialAudioTest, AFarRangeNotBeyondTheNearOneIsReportedOncePerSource) {
    AudioSource& s = MakeSource("Odd", Clip("hit", 1));
    s.spatialBlend = 1;
    s.minDistance = 10;
    // A far range below the near one leaves no room for a fade: the gain is 1 inside the near
    // range and 0 outside. At 8 m the source is inside the 10, so both voices play in full.
    s.maxDistance = 5;
    s.GetGameObject().GetTransform().SetPosition({0, 0, 8});
    LogCapture log;
    s.Play();
    // A second start from the same source, which must not bring a second warning.
    s.PlayOneShot(Clip("hit", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Odd: AudioSource: maxDistance 5 is not beyond"));
    int warnings = 0;
    for (const std::string& line : log.Lines())
        warnings += line.find("maxDistance") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    for (const HeadlessVoice& v : Voices()) EXPECT_EQ(v.volume, 1) << "inside the near range";
}

TEST(SpatialAudioScene, ASceneSetsTheSpatialFieldsByName) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "audio");
    std::filesystem::create_directories(dir.Path() / "scenes");
    testing::WriteBytes(dir.Path() / "audio/drum.wav", testing::PcmWav(22050, 22050));
    // The drum is 21 m to the left, 20 past its near range of 1 with 40 to fade over, so the
    // linear gain is 0.5 and the pan -1. Neither value would come out if one of the spatial fields
    // were dropped.
    testing::WriteBytes(dir.Path() / "scenes/Yard.scene.json", R"({"objects": [
        {"name": "Camera", "components": [{"type": "AudioListener"}]},
        {"name": "Drum", "transform": {"position": [-21, 0, 0]}, "components": [
            {"type": "AudioSource", "clip": "audio/drum.wav", "loop": true, "spatialBlend": 1,
             "minDistance": 1, "maxDistance": 41, "rolloff": "Linear"}]}]})");
    RegisterAudioTypes();
    WorldOptions options;
    options.assetsDir = dir.Path();
    World world(std::move(options));
    AddDefaultSystems(world);
    // No step follows the load, so the drum must already be sounding and placed when it returns.
    ASSERT_TRUE(world.GetScenes().LoadSceneNow("Yard"));
    ASSERT_TRUE(world.GetScenes().LastErrors().empty())
        << JoinErrors(world.GetScenes().LastErrors());
    const auto& voices = AudioSystem::Of(world).GetHeadlessBackend()->ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[0].pan, -1);
}

}  // namespace
}  // namespace engine
