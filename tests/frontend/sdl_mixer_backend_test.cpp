/*
 * Runs the real SDL mixer backend, first directly and then behind the engine's audio system. The
 * direct tests start voices and read back playing state, channel volume and pan by voice id, where
 * id 0 means nothing was started. The system tests hand the mixer over to a world and go on
 * watching it through the fixture's raw pointer. The last test asks for a driver that does not
 * exist and follows the frontend to its silent fallback. The driver is chosen by an environment
 * variable shared by the whole process, so it has to be set before a mixer is opened and cleared
 * afterwards.
 */
#include "frontend/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_module.h"
#include "frontend/frontend.h"

namespace frontend {
namespace {

// SDL's dummy output consumes sound like a device would, so the real mixer runs under CI.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this when audio is initialised, so it must come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = SdlMixerBackend::Open(&error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use mixer
        // without a check.
        ASSERT_TRUE(mixer) << error;
        mixerView = mixer.get();
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // The length comes from the caller and is not read from the file, which lets a test pair a
    // good file with a length of zero.
    static std::shared_ptr<const engine::AudioClip> Clip(const char* name, float length) {
        return std::make_shared<engine::AudioClip>(
            std::string("audio/") + name, std::string(DUNMARROW_SOURCE_DIR "/assets/audio/") + name,
            length);
    }
    // Pan is not set here and keeps its default, which the pan test reads back as centred.
    engine::VoiceStart Voice(const char* name, bool loop = false, float volume = 1) {
        return {nullptr, "Test", Clip(name, 1), volume, loop};
    }

    std::unique_ptr<SdlMixerBackend> mixer;
    // Tests that move mixer into an AudioSystem use this instead. It does not own the mixer, so it
    // is good only while the world that took the mixer lives.
    SdlMixerBackend* mixerView = nullptr;
};

TEST_F(MixerTest, VoicesOverlapOnChannelsOfTheirOwnAndStopAlone) {
    const engine::VoiceId a = mixer->Start(Voice("button_click.wav"));
    const engine::VoiceId b = mixer->Start(Voice("button_click.wav", false, 0.5f));
    const engine::VoiceId music = mixer->Start(Voice("music_loop.wav", true));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    EXPECT_TRUE(mixer->IsPlaying(music));
    // A volume from 0 to 1 is scaled to SDL's 0 to 128: 0.5 reads back as 64 and, below, 0.25 as
    // 32.
    EXPECT_EQ(mixer->ChannelVolume(a), MIX_MAX_VOLUME);
    EXPECT_EQ(mixer->ChannelVolume(b), MIX_MAX_VOLUME / 2);
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->SetVolume(music, 0.25f);
    EXPECT_EQ(mixer->ChannelVolume(music), MIX_MAX_VOLUME / 4);
    // The music loops, so letting time pass must not end it.
    mixer->Advance(0.1);
    EXPECT_TRUE(mixer->IsPlaying(music));
}

TEST_F(MixerTest, PanLeavesTheNearEarFullAndLowersTheFarOne) {
    engine::VoiceStart right = Voice("music_loop.wav", true);
    right.pan = 1;
    const engine::VoiceId a = mixer->Start(right);
    const engine::VoiceId centred = mixer->Start(Voice("music_loop.wav", true));
    ASSERT_NE(a, 0u);
    // The pair is left and right gain, up to 255 each. Pan 1 is hard right, so the left ear falls
    // to 255 cos(pi / 2), which is 0.
    EXPECT_EQ(mixer->ChannelPan(a), std::pair(0, 255));
    EXPECT_EQ(mixer->ChannelPan(centred), std::pair(255, 255));
    mixer->SetPan(a, -0.5f);
    // Half left is a quarter turn of pi, and 255 × 0.7071 = 180.3 is cut to 180 for the far, right
    // ear.
    EXPECT_EQ(mixer->ChannelPan(a), std::pair(255, 180)) << "255 cos(pi / 4)";
    mixer->SetPan(a, 0);
    EXPECT_EQ(mixer->ChannelPan(a), std::pair(255, 255));
    // The voice is stopped while hard right, so that a pan left behind on its channel would show
    // in the next voice.
    mixer->SetPan(a, 1);
    mixer->Stop(a);
    EXPECT_EQ(mixer->ChannelPan(a), std::nullopt);
    // The next voice on that channel starts centred, not with the old voice's side.
    const engine::VoiceId next = mixer->Start(Voice("music_loop.wav", true));
    EXPECT_EQ(mixer->ChannelPan(next), std::pair(255, 255));
}

TEST_F(MixerTest, BusyChannelsMakeRoomForMore) {
    const int before = mixer->Channels();
    std::vector<engine::VoiceId> voices;
    // The voices loop, so none ends and frees its channel meanwhile: three more than the channels
    // at the start can only fit if the mixer adds some.
    for (int i = 0; i < before + 3; ++i)
        voices.push_back(mixer->Start(Voice("music_loop.wav", true)));
    for (engine::VoiceId id : voices) EXPECT_TRUE(mixer->IsPlaying(id));
    EXPECT_GT(mixer->Channels(), before);
}

TEST_F(MixerTest, UnplayableClipsStartNothing) {
    engine::LogCapture log;
    // Three ways to be unplayable: no such file, a length of zero, and no clip at all. Each gives
    // id 0, and the missing file must also be named in a warning.
    EXPECT_EQ(mixer->Start({nullptr, "Test", Clip("missing.wav", 1), 1, false}), 0u);
    EXPECT_EQ(mixer->Start({nullptr, "Test", Clip("button_click.wav", 0), 1, false}), 0u);
    EXPECT_EQ(mixer->Start({nullptr, "Test", nullptr, 1, false}), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio/missing.wav"));
}

TEST_F(MixerTest, TheAudioSystemRestartsSourcesOverlapsOneShotsAndAppliesTheMaster) {
    engine::World world;
    auto& audio = world.AddSystem<engine::AudioSystem>();
    audio.SetBackend(std::move(mixer));
    engine::Object& object = world.CreateObject("Speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    // With this off, the voices counted below come from the explicit calls alone.
    source.playOnAwake = false;
    source.clip = engine::AssetRef<engine::AudioClip>(Clip("music_loop.wav", 5));
    source.Play();
    source.Play();  // restarting cuts the first play
    EXPECT_EQ(audio.CountVoicesOf(source), 1);
    source.PlayOneShot(Clip("button_click.wav", 1));
    source.PlayOneShot(Clip("button_click.wav", 1), 0.5f);
    // One voice for the source's own clip and two one-shots, which neither cut it nor each other.
    EXPECT_EQ(audio.CountVoicesOf(source), 3);
    audio.SetMasterVolume(0.5f);
    int sounding = 0;
    // Probes ids from 1 up. An id with no voice behind it gives a negative volume and is skipped,
    // as the play that was cut short must be for the count to end at 3.
    for (engine::VoiceId id = 1; id < 10; ++id) {
        const int volume = mixerView->ChannelVolume(id);
        if (volume < 0) continue;
        ++sounding;
        // With the master at 0.5 a full voice comes to 64 and the half-volume one-shot to 32. The
        // 1 on top leaves room for rounding.
        EXPECT_LE(volume, MIX_MAX_VOLUME / 2 + 1) << "voice " << id;
    }
    EXPECT_EQ(sounding, 3);
}

TEST_F(MixerTest, APlacedSourceOnTheRightIsHeardInTheRightEarAndFollowsAsItMoves) {
    engine::World world;
    auto& audio = world.AddSystem<engine::AudioSystem>();
    audio.SetBackend(std::move(mixer));
    world.CreateObject("Camera").AddComponent<engine::AudioListener>();
    engine::Object& object = world.CreateObject("Horse");
    object.GetTransform().SetPosition({5, 0, 0});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    // Fully spatial, so the position of the object decides pan and loudness.
    source.spatialBlend = 1;
    // Looping keeps the voice alive through the step below, whatever the clip's length.
    source.loop = true;
    source.clip = engine::AssetRef<engine::AudioClip>(Clip("music_loop.wav", 5));
    source.Play();
    const engine::VoiceId id = 1;  // the mixer's first voice
    ASSERT_TRUE(mixerView->IsPlaying(id));
    EXPECT_EQ(mixerView->ChannelPan(id), std::pair(0, 255));
    EXPECT_LT(mixerView->ChannelVolume(id), MIX_MAX_VOLUME / 2) << "5 m away";
    object.GetTransform().SetPosition({-5, 0, 0});
    // The new position reaches the mixer through a step of the world, after which the same voice
    // has changed sides.
    world.Step();
    EXPECT_EQ(mixerView->ChannelPan(id), std::pair(255, 0));
}

TEST(MixerFallbackTest, NoDeviceGivesOneMessageAndTheSilentBackend) {
    setenv("SDL_AUDIODRIVER", "dunmarrow-no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlMixerBackend::Open(&error), nullptr);
    EXPECT_FALSE(error.empty());

    FrontendOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    std::unique_ptr<Frontend> frontend = Frontend::Open(options, &error);
    // Having no sound device must not stop the frontend from opening.
    ASSERT_TRUE(frontend) << error;
    engine::World world;
    // The audio system has to be in the world before Attach, which may or may not give it a
    // backend.
    engine::AddDefaultSystems(world);
    // Capturing starts just before Attach, so the count below covers what attaching logs and
    // nothing from the direct Open above.
    engine::LogCapture log;
    frontend->Attach(world);
    // Cleared only after Attach, so that the bad driver name is in force for the whole of it.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(engine::AudioSystem::Of(world).GetHeadlessBackend(), nullptr);
    int messages = 0;
    // The comparison adds 1 for each line that holds the phrase.
    for (const std::string& line : log.Lines())
        messages += line.find("no sound device") != std::string::npos;
    EXPECT_EQ(messages, 1);
    world.Shutdown();
}

}  // namespace
}  // namespace frontend
