/*
 * Tests a component that, after the game start event, waits 1.5 seconds, plays a mode sound, and
 * then plays random ambient clips at a fixed interval. Each test builds a world, raises the event,
 * lets simulated seconds pass and asks the headless audio backend which voices were started or are
 * active. Clips are told apart by path: audio/mode.wav is the mode sound, and anything else counts
 * as ambient.
 */
#include "game/core/sound_repeater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core_world.h"
#include "engine/audio/audio_system.h"
#include "game/core/game_start_event.h"
#include "temp_dir.h"

namespace game {
namespace {

engine::AssetRef<engine::AudioClip> Clip(const std::string& path, float length) {
    return engine::AssetRef<engine::AudioClip>(
        std::make_shared<const engine::AudioClip>(path, path, length));
}

class SoundRepeaterTest : public ::testing::Test {
  protected:
    // A fresh world per seed, so the random draws differ between runs.
    void Build(uint64_t seed, float startTime) {
        // The old repeater belongs to the world replaced on the next line, so the pointer is
        // cleared before it can dangle.
        repeater = nullptr;
        world = std::make_unique<testing::CoreWorld>(dir.Path(), nullptr, seed);
        engine::Object& object = (*world)->CreateObject("Ambience");
        // Kept inactive while the components are added and filled in, so they wake with their
        // fields already set.
        object.SetActive(false);
        auto& source = object.AddComponent<engine::AudioSource>();
        // Otherwise switching the object on could start a voice that the counts below would
        // include.
        source.playOnAwake = false;
        repeater = &object.AddComponent<SoundRepeater>();
        repeater->audioSource = &source;
        repeater->startTime = startTime;
        repeater->delayTime = 3;
        // At 30 seconds this clip cannot run out within the short tests, so when it is no longer
        // playing something replaced it.
        repeater->mainModeSound = Clip("audio/mode.wav", 30);
        repeater->audioClips = {Clip("audio/crow.wav", 1), Clip("audio/wind.wav", 1)};
        object.SetActive(true);
    }

    // Start times (backend clock) of the ambient clips played so far.
    std::vector<double> AmbientStarts() {
        std::vector<double> starts;
        auto& backend = *engine::AudioSystem::Of(**world).GetHeadlessBackend();
        // Started voices include those that have already ended, whereas ModeSoundPlaying looks
        // only at the active ones.
        for (const auto& v : backend.StartedVoices()) {
            if (v.clipPath != "audio/mode.wav") starts.push_back(v.startTime);
        }
        return starts;
    }
    bool ModeSoundPlaying() {
        auto& backend = *engine::AudioSystem::Of(**world).GetHeadlessBackend();
        for (const auto& v : backend.ActiveVoices()) {
            if (v.clipPath == "audio/mode.wav") return true;
        }
        return false;
    }

    // Ambient clips in the order they were played.
    std::vector<std::string> AmbientClips() {
        std::vector<std::string> clips;
        auto& backend = *engine::AudioSystem::Of(**world).GetHeadlessBackend();
        for (const auto& v : backend.StartedVoices()) {
            if (v.clipPath != "audio/mode.wav") clips.push_back(v.clipPath);
        }
        return clips;
    }

    testing::TempDir dir;
    std::unique_ptr<testing::CoreWorld> world;
    SoundRepeater* repeater = nullptr;
};

TEST_F(SoundRepeaterTest, ModeSoundStartsOneAndAHalfSecondsAfterTheGameStarts) {
    // A start time of 10 keeps the ambience well beyond the 1.55 seconds this test runs.
    Build(1, 10);
    GameStartEvent().Raise();
    (*world)->RunSeconds(1.45);
    EXPECT_FALSE(ModeSoundPlaying());
    (*world)->RunSeconds(0.1);
    EXPECT_TRUE(ModeSoundPlaying());
    EXPECT_TRUE(AmbientStarts().empty());
}

TEST_F(SoundRepeaterTest, StartTimeZeroReplacesTheModeSoundAtOnce) {
    Build(1, 0);
    GameStartEvent().Raise();
    (*world)->RunSeconds(1.5 + 2.0 / 60);
    EXPECT_FALSE(ModeSoundPlaying());
    // Two frames past the 1.5 second wait, the ambient clip has already taken over from the mode
    // sound.
    ASSERT_EQ(AmbientStarts().size(), 1u);
    ASSERT_TRUE(repeater->audioSource->clip);
    const std::string playing = repeater->audioSource->clip->GetPath();
    EXPECT_TRUE(playing == "audio/crow.wav" || playing == "audio/wind.wav") << playing;
}

TEST_F(SoundRepeaterTest, IntervalIsDelayTimePlusOneDrawFixedForTheLevel) {
    std::set<long> intervalsSeen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Build(seed, 0.5f);
        GameStartEvent().Raise();
        (*world)->RunSeconds(1.5 + 0.5 + 4 * 5 + 0.1);
        const auto starts = AmbientStarts();
        // The first clip is due at 1.5 + 0.5 = 2 seconds. Even at the longest interval of 5, four
        // more follow by 22 seconds, and the extra 0.1 absorbs frame rounding.
        ASSERT_GE(starts.size(), 5u);
        const double first = starts[1] - starts[0];
        for (size_t i = 2; i < starts.size(); ++i) {
            // Starts fall on frames, so equal intervals may differ by a frame; one and a half
            // frames is 25 ms.
            EXPECT_NEAR(starts[i] - starts[i - 1], first, 1.5 / 60);
        }
        const long interval = std::lround(first);
        // A delayTime of 3 plus a draw of 0 to 2 gives 3 to 5 seconds.
        EXPECT_TRUE(interval >= 3 && interval <= 5) << first;
        intervalsSeen.insert(interval);
    }
    EXPECT_GT(intervalsSeen.size(), 1u);  // the draw really varies between levels
}

TEST_F(SoundRepeaterTest, EveryClipOfThePoolGetsPicked) {
    Build(3, 0);
    repeater->audioClips.push_back(Clip("audio/bell.wav", 1));
    GameStartEvent().Raise();
    (*world)->RunSeconds(1.5 + 40 * 5);
    const auto clips = AmbientClips();
    // At the slowest interval of 5 seconds, 200 seconds still hold 40 picks, and the fixed seed
    // makes them repeatable.
    ASSERT_GE(clips.size(), 40u);
    const std::set<std::string> picked(clips.begin(), clips.end());
    EXPECT_EQ(picked,
              (std::set<std::string>{"audio/crow.wav", "audio/wind.wav", "audio/bell.wav"}));
}

// The waits run on scaled time, so a paused game keeps the ambience where it was.
TEST_F(SoundRepeaterTest, PausedTimeHoldsTheStartAndTheRepeats) {
    Build(1, 0.5f);
    GameStartEvent().Raise();
    (*world)->GetTime().timeScale = 0;
    (*world)->RunSeconds(10);
    EXPECT_FALSE(ModeSoundPlaying());
    EXPECT_TRUE(AmbientStarts().empty());

    (*world)->GetTime().timeScale = 1;
    (*world)->RunSeconds(2.1);
    // The 10 paused seconds counted for nothing: 2.1 moving seconds reach the first clip at 2.0
    // but not a second one, at least 3 seconds later.
    ASSERT_EQ(AmbientStarts().size(), 1u);
    (*world)->GetTime().timeScale = 0;
    (*world)->RunSeconds(10);
    EXPECT_EQ(AmbientStarts().size(), 1u);
}

TEST_F(SoundRepeaterTest, ListensOnlyWhileEnabled) {
    Build(1, 0);
    // The event raised while disabled must have no effect, even after 3 seconds, twice the normal
    // wait.
    repeater->SetEnabled(false);
    GameStartEvent().Raise();
    (*world)->RunSeconds(3);
    EXPECT_FALSE(ModeSoundPlaying());
    EXPECT_TRUE(AmbientStarts().empty());

    repeater->SetEnabled(true);
    GameStartEvent().Raise();
    (*world)->RunSeconds(1.6);
    EXPECT_FALSE(AmbientStarts().empty());
}

}  // namespace
}  // namespace game
