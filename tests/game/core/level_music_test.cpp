/*
 * Checks that level music mutes the background music while it is active, and gives it back when
 * the last such tune is disabled or destroyed. The fixture builds a sound service with a looping
 * background source, steps the world once so that it plays, and the tests then add, switch and
 * destroy objects with LevelMusic.
 */
#include "game/core/level_music.h"

#include <gtest/gtest.h>

#include "core_world.h"
#include "engine/audio/audio_source.h"
#include "sound_service.h"
#include "temp_dir.h"

namespace game {
namespace {

class LevelMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Object& services = world->CreateObject("AudioManager");
        services.SetActive(false);
        AudioManager& audio = testing::AddSoundService(*world, services, "audio/click.wav");
        background = &world->CreateObject("Music", &services).AddComponent<engine::AudioSource>();
        background->clip = testing::TestClip("audio/music_loop.wav");
        background->loop = true;
        audio.backgroundMusicAudioSource = background;
        // Activated after the source is assigned, so the service starts complete.
        services.SetActive(true);
        world->Step();
    }
    // The instance is static and outlives the fixture, so it is cleared for the next test.
    void TearDown() override { AudioManager::instance = nullptr; }

    engine::Object& AddLevelTune(const char* name) {
        engine::Object& level = world->CreateObject(name);
        // Added to an active object, so the tune takes effect at once; the tests check the mute
        // without stepping the world.
        level.AddComponent<LevelMusic>();
        return level;
    }

    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
    engine::AudioSource* background = nullptr;
};

TEST_F(LevelMusicTest, TheBackgroundIsSilentWhileALevelTunePlaysAndKeepsPlaying) {
    ASSERT_TRUE(background->IsPlaying());
    engine::Object& level = AddLevelTune("Level");
    EXPECT_TRUE(background->mute);
    // Muted, not stopped: the loop runs on and is heard again from wherever it has got to.
    EXPECT_TRUE(background->IsPlaying());

    level.SetActive(false);
    EXPECT_FALSE(background->mute);
    level.SetActive(true);
    EXPECT_TRUE(background->mute);
}

TEST_F(LevelMusicTest, TheBackgroundComesBackOnlyWhenTheLastTuneGoes) {
    engine::Object& first = AddLevelTune("First");
    engine::Object& second = AddLevelTune("Second");
    world->DestroyImmediate(first);
    // The second tune is still active, so a simple on/off switch would fail here.
    EXPECT_TRUE(background->mute);
    world->DestroyImmediate(second);
    EXPECT_FALSE(background->mute);
}

TEST_F(LevelMusicTest, WithoutTheSoundServiceNothingBreaks) {
    // Cleared before the tune is added, so both enabling and disabling run without a service.
    AudioManager::instance = nullptr;
    engine::Object& level = AddLevelTune("Level");
    level.SetActive(false);
    EXPECT_FALSE(background->mute);
}

}  // namespace
}  // namespace game
