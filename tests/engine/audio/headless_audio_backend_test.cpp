/*
 * Drives the headless backend by hand, with no world or audio device: a test starts voices, moves
 * the clock with Advance and reads back what would be heard. ActiveVoices shows what sounds now,
 * while StartedVoices keeps a history of starts. Time passes only through Advance, so lengths can
 * be checked to the frame.
 */
#include "engine/audio/headless_audio_backend.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A request with the given length, loop flag and volume; the pan keeps its default unless a test
// sets it.
VoiceStart Voice(float length, bool loop = false, float volume = 1) {
    VoiceStart v;
    v.clip = std::make_shared<AudioClip>("audio/x.wav", "assets/audio/x.wav", length);
    v.loop = loop;
    v.volume = volume;
    v.sourcePath = "Audio";
    return v;
}

// Steps one frame at a time, as a game would, so rounding adds up across frames as it does in
// play.
void Frames(HeadlessAudioBackend& backend, int frames) {
    for (int i = 0; i < frames; ++i) backend.Advance(1.0 / 60);
}

TEST(HeadlessAudioBackend, VoiceSoundsForExactlyItsLength) {
    HeadlessAudioBackend backend;
    const VoiceId id = backend.Start(Voice(0.5f));
    ASSERT_NE(id, 0u);
    // Half a second is 30 frames, so after 29 the voice has one frame, 1/60 s, left and the next
    // must end it.
    Frames(backend, 29);
    EXPECT_TRUE(backend.IsPlaying(id));
    EXPECT_NEAR(backend.ActiveVoices().at(0).Remaining(), 1.0 / 60, 1e-6);
    Frames(backend, 1);
    EXPECT_FALSE(backend.IsPlaying(id));
    EXPECT_TRUE(backend.ActiveVoices().empty());
}

TEST(HeadlessAudioBackend, LoopingVoiceKeepsSoundingAndWrapsItsPosition) {
    HeadlessAudioBackend backend;
    const VoiceId id = backend.Start(Voice(0.25f, true));
    // Ten seconds is forty rounds of the quarter-second clip. A position that merely kept growing
    // would stand near 10, not below 0.25.
    Frames(backend, 600);
    ASSERT_TRUE(backend.IsPlaying(id));
    EXPECT_LT(backend.ActiveVoices().at(0).elapsed, 0.25);
}

TEST(HeadlessAudioBackend, StopAndVolumeTouchOnlyTheirVoice) {
    HeadlessAudioBackend backend;
    const VoiceId a = backend.Start(Voice(1));
    const VoiceId b = backend.Start(Voice(1));
    backend.SetVolume(b, 0.25f);
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    ASSERT_TRUE(backend.IsPlaying(b));
    // Stopping the first voice took it off the active list, so the second is now at index 0.
    EXPECT_EQ(backend.ActiveVoices().at(0).volume, 0.25f);
    backend.Stop(a);  // stopping twice is harmless
    EXPECT_EQ(backend.ActiveVoices().size(), 1u);
}

TEST(HeadlessAudioBackend, PanIsKeptFromTheStartAndChangesOnlyItsVoice) {
    HeadlessAudioBackend backend;
    VoiceStart left = Voice(1);
    left.pan = -0.5f;
    const VoiceId a = backend.Start(left);
    const VoiceId b = backend.Start(Voice(1));
    EXPECT_EQ(backend.StartedVoices().at(0).pan, -0.5f);
    backend.SetPan(b, 0.75f);
    backend.SetPan(99, 1);  // an unknown voice is ignored
    EXPECT_EQ(backend.ActiveVoices().at(0).pan, -0.5f);
    EXPECT_EQ(backend.ActiveVoices().at(1).pan, 0.75f);
    EXPECT_NE(a, b);
}

// An id of 0 means that no voice was started. A clip of no length is refused even when looping,
// and a refused start leaves no entry in the history.
TEST(HeadlessAudioBackend, SilentOrMissingClipStartsNothing) {
    HeadlessAudioBackend backend;
    EXPECT_EQ(backend.Start(Voice(0)), 0u);
    EXPECT_EQ(backend.Start(Voice(0, true)), 0u);
    EXPECT_EQ(backend.Start(VoiceStart{}), 0u);
    EXPECT_TRUE(backend.ActiveVoices().empty());
    EXPECT_TRUE(backend.StartedVoices().empty());
}

TEST(HeadlessAudioBackend, HistoryRecordsStartsUpToItsLimit) {
    HeadlessAudioBackend backend;
    // The clock runs even with nothing sounding, so the next start is stamped 2.
    backend.Advance(2);
    backend.Start(Voice(0.1f));
    EXPECT_EQ(backend.StartedVoices().back().startTime, 2);
    // With the start above this makes the limit plus six starts, so the size check below passes
    // only if the history stays capped.
    for (std::size_t i = 0; i < HeadlessAudioBackend::kHistoryLimit + 5; ++i) {
        backend.Start(Voice(0.1f));
    }
    EXPECT_EQ(backend.StartedVoices().size(), HeadlessAudioBackend::kHistoryLimit);
    backend.ClearHistory();
    EXPECT_TRUE(backend.StartedVoices().empty());
}

}  // namespace
}  // namespace engine
