/*
 * Tests how audio sources start, mix and end their voices, by looking at the headless backend's
 * voice list instead of listening. A test makes sources in the fixture's world, starts clips on
 * them and moves time on by running frames, 60 to the second. The list holds what is sounding now,
 * while the backend's started voices also include those that have ended or been cut. Volume levels
 * and ways of silencing are parameterized, so each case gets a fresh world.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reflection/argument.h"
#include "engine/reflection/registry.h"
#include "tests/engine/audio/audio_world_fixture.h"

namespace engine {
namespace {

using testing::AudioWorldTest;
using testing::Clip;

using AudioSourceTest = AudioWorldTest;

TEST_F(AudioSourceTest, OneShotsInOneFrameOverlapAndEachPlaysToItsEnd) {
    AudioSource& misc = MakeSource("Misc");
    misc.PlayOneShot(Clip("coin", 0.5f));
    misc.PlayOneShot(Clip("door", 1.0f));
    ASSERT_EQ(Voices().size(), 2u);

    // The coin's 0.5 s is 30 frames, so after 29 both voices must still sound. Stopping one frame
    // short pins the end to the exact frame.
    world.RunFrames(29);
    EXPECT_EQ(Voices().size(), 2u);
    world.RunFrames(1);  // 0.5 s: the coin is done, the door goes on
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clipPath, "audio/door.wav");
    EXPECT_TRUE(misc.IsPlaying());
    // Brings the total to 60 frames, the full second of the door clip.
    world.RunFrames(30);
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(misc.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheSourceCuttingOnlyItsOwnPreviousPlay) {
    AudioSource& click = MakeSource("Click", Clip("click", 1.0f));
    AudioSource& other = MakeSource("Other", Clip("other", 1.0f));
    other.Play();
    click.PlayOneShot(Clip("typing", 1.0f));
    click.Play();
    world.RunFrames(30);
    click.Play();

    // Half a second into clips of 1 s none has ended by itself, so only the restart can have
    // removed a voice. The other source, the one-shot and the new click remain.
    ASSERT_EQ(Voices().size(), 3u);
    int clicks = 0;
    for (const HeadlessVoice& v : Voices()) {
        if (v.clipPath != "audio/click.wav") continue;
        ++clicks;
        // The first click would stand at 0.5 s by now, so zero shows that the new play is the one
        // kept.
        EXPECT_EQ(v.elapsed, 0) << "the restarted click starts from the beginning";
    }
    EXPECT_EQ(clicks, 1);
    // Four starts against three sounding voices: the click was started twice.
    EXPECT_EQ(Backend().StartedVoices().size(), 4u);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    AudioSource& music = MakeSource("Music", Clip("music", 0.4f));
    music.loop = true;
    music.Play();
    // Ten seconds is 25 times the clip's length, so the voice is still there only because it
    // loops.
    world.RunSeconds(10);
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(Voices().at(0).loop);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, StopEndsEveryVoiceOfThatSourceOnly) {
    AudioSource& a = MakeSource("A", Clip("a", 2));
    AudioSource& b = MakeSource("B", Clip("b", 2));
    a.Play();
    a.PlayOneShot(Clip("shot", 2));
    b.Play();
    // No frame has run, so the clips cannot have ended by themselves: Stop alone removes both the
    // played clip and the one-shot.
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].sourcePath, "B");
    a.Stop();  // stopping a silent source is harmless
    EXPECT_TRUE(b.IsPlaying());
}

TEST_F(AudioSourceTest, SoundsPlayInRealTimeWhileTheGameIsPaused) {
    // With the scale at 0 game time stands still, yet the 0.5 s clip must still end on the 30th
    // frame.
    world.GetTime().timeScale = 0;
    AudioSource& s = MakeSource("S");
    s.PlayOneShot(Clip("alarm", 0.5f));
    world.RunFrames(29);
    EXPECT_TRUE(s.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(s.IsPlaying());
}

struct VolumeCase {
    const char* name;
    float sourceVolume;
    float oneShotScale;
    float master;
    bool mute;
    // The volume expected on the voice after scaling, clamping and muting.
    float heard;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VolumeCase. Failures then print the case's name and not its raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioVolume : public AudioWorldTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolume, VoiceVolumeIsSourceTimesScaleTimesMaster) {
    const VolumeCase& c = GetParam();
    AudioSource& s = MakeSource("S");
    s.volume = c.sourceVolume;
    s.mute = c.mute;
    Audio().SetMasterVolume(c.master);
    s.PlayOneShot(Clip("x", 5), c.oneShotScale);
    // A muted play, or one with the master at 0, still makes a voice; it only has volume 0.
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].volume, c.heard);
}

// The clamp on source times scale comes before the master: 0.8 * 2 is 1.6, cut to 1, then halved
// to 0.5. Clamping only the final product would give 0.8. The last argument turns each name into
// part of a test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, AudioVolume,
    ::testing::Values(VolumeCase{"Full", 1, 1, 1, false, 1},
                      VolumeCase{"HalfSourceHalfMaster", 0.5f, 1, 0.5f, false, 0.25f},
                      VolumeCase{"OneShotScale", 0.5f, 0.5f, 1, false, 0.25f},
                      VolumeCase{"MasterOff", 1, 1, 0, false, 0},
                      VolumeCase{"Muted", 1, 1, 1, true, 0},
                      VolumeCase{"MasterClampedToOne", 1, 1, 3, false, 1},
                      VolumeCase{"LoudScaleClampedToOne", 0.8f, 2, 0.5f, false, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, MasterVolumeChangeReachesSoundingVoicesAtOnce) {
    AudioSource& s = MakeSource("S", Clip("music", 5));
    s.Play();
    // No frame runs in this test, so the setter itself must pass the new level to voices already
    // sounding.
    Audio().SetMasterVolume(0);
    EXPECT_EQ(Audio().GetMasterVolume(), 0);
    EXPECT_EQ(Voices().at(0).volume, 0);
    Audio().SetMasterVolume(1);
    EXPECT_EQ(Voices().at(0).volume, 1);
    // Values below the range are clamped to 0, as values above it are clamped to 1.
    Audio().SetMasterVolume(-2);
    EXPECT_EQ(Audio().GetMasterVolume(), 0);
}

TEST_F(AudioSourceTest, SourceVolumeAndMuteChangesAreHeardFromTheNextFrame) {
    AudioSource& s = MakeSource("S", Clip("music", 5));
    s.Play();
    s.volume = 0.3f;
    // Volume and mute are plain fields, so assigning them notifies nobody; the voice takes the new
    // value when the world steps.
    world.Step();
    EXPECT_FLOAT_EQ(Voices().at(0).volume, 0.3f);
    s.mute = true;
    world.Step();
    EXPECT_EQ(Voices().at(0).volume, 0);
    EXPECT_TRUE(s.IsPlaying()) << "a muted source keeps playing";
}

enum class Silencing { DisableComponent, DeactivateObject, DestroyComponent, DestroyObject };

class AudioSourceSilencing : public AudioWorldTest,
                             public ::testing::WithParamInterface<Silencing> {};

TEST_P(AudioSourceSilencing, StopsEveryVoiceOfTheSource) {
    AudioSource& s = MakeSource("S", Clip("a", 5));
    AudioSource& other = MakeSource("Other", Clip("b", 5));
    s.Play();
    s.PlayOneShot(Clip("c", 5));
    other.Play();
    switch (GetParam()) {
        case Silencing::DisableComponent:
            s.SetEnabled(false);
            break;
        case Silencing::DeactivateObject:
            s.GetGameObject().SetActive(false);
            break;
        case Silencing::DestroyComponent:
            world.Destroy(s);
            break;
        case Silencing::DestroyObject:
            world.Destroy(s.GetGameObject());
            break;
    }
    // The step gives a destroy that is put off until the end of the frame time to happen. The
    // clips last 5 s, so it cannot end any of them by itself.
    world.Step();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].sourcePath, "Other");
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceSilencing,
                         ::testing::Values(Silencing::DisableComponent, Silencing::DeactivateObject,
                                           Silencing::DestroyComponent, Silencing::DestroyObject));

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    Object& holder = world.CreateObject("Music");
    // The object is switched off before the source is added, so the clip and loop flag are in
    // place when the source is first enabled. playOnAwake is not set here, so the test relies on
    // it being on by default.
    holder.SetActive(false);
    AudioSource& s = holder.AddComponent<AudioSource>();
    s.clip = AssetRef<AudioClip>(Clip("music", 5));
    s.loop = true;
    EXPECT_FALSE(s.IsPlaying());
    holder.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    holder.SetActive(false);
    holder.SetActive(true);
    // Switching off ended the first voice and switching on started another, so there is one and
    // not two.
    EXPECT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0].loop);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayWithAWarning) {
    AudioSource& s = MakeSource("S", Clip("a", 1));
    s.SetEnabled(false);
    // Opened after the source is disabled, so it records only what the two play calls log.
    LogCapture log;
    s.Play();
    s.PlayOneShot(Clip("b", 1));
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "S: AudioSource: Play on a disabled"));
}

TEST_F(AudioSourceTest, SourceWithoutClipPlaysNothing) {
    AudioSource& s = MakeSource("S");
    LogCapture log;
    s.Play();
    s.PlayOneShot(std::shared_ptr<const AudioClip>());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, PlayAndStopAreSceneOperations) {
    const TypeInfo* type = Registry::Get().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // Fields and methods are looked up by string, so renaming a registered one fails here.
    for (const char* field : {"clip", "volume", "loop", "playOnAwake", "mute", "enabled"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    AudioSource& s = MakeSource("S", Clip("a", 1));
    // Play and Stop take no value, so an empty Argument is passed.
    type->FindMethod("Play")->Invoke(static_cast<Component*>(&s), Argument());
    EXPECT_TRUE(s.IsPlaying());
    type->FindMethod("Stop")->Invoke(static_cast<Component*>(&s), Argument());
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace engine
