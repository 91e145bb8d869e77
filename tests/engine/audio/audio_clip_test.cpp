/*
 * Checks that a WAV file loaded through the asset cache becomes a clip of the right length that a
 * source can play, and that a damaged or missing file becomes a clip of zero length that plays
 * nothing. Each test makes its own asset cache and hands the clips to sources in the fixture's
 * world.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "tests/engine/audio/audio_world_fixture.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using AudioClipAsset = testing::AudioWorldTest;

TEST_F(AudioClipAsset, LoadsThroughTheAssetCacheWithItsLength) {
    Assets assets(std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets");
    auto clip = assets.Load<AudioClip>("audio/button_click.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->GetLength(), 0.06f, 1e-4);
    EXPECT_EQ(clip->GetPath(), "audio/button_click.wav");
    // Compares pointers: a second load of the same path must return the cached clip.
    EXPECT_EQ(assets.Load<AudioClip>("audio/button_click.wav"), clip);

    AudioSource& s = MakeSource("Click");
    s.clip = AssetRef<AudioClip>("audio/button_click.wav", &assets);
    s.Play();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(Voices()[0].length, 0.06, 1e-4);
}

TEST_F(AudioClipAsset, DamagedOrMissingFileIsASilentClipWithAWarning) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.File("audio"));
    // A RIFF header and PCM format chunk take at least 36 bytes, so a file cut to 30 ends before
    // any sample data.
    testing::WriteBytes(dir.File("audio/broken.wav"), testing::PcmWav(100, 50).substr(0, 30));
    Assets assets(dir.Path());

    for (const char* path : {"audio/broken.wav", "audio/missing.wav"}) {
        // A new capture for each path keeps one file's messages out of the other's counts.
        LogCapture log;
        auto clip = assets.Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->GetLength(), 0) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path)) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;

        AudioSource& s = MakeSource(path);
        s.clip = AssetRef<AudioClip>(path, &assets);
        s.Play();
        s.PlayOneShot(s.clip);
        EXPECT_FALSE(s.IsPlaying()) << path;
    }
}

}  // namespace
}  // namespace engine
