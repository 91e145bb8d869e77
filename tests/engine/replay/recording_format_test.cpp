// The recording file: everything written reads back bit for bit, and files that are not
// recordings, or are damaged or cut, are refused with the line and the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/replay/recording_format.h"

namespace engine {
namespace {

// Builds a recording whose values are easy to damage in text: the largest 64-bit seed, strings
// with quotes, a newline and a backslash, a NaN, a negative zero and fractions that do not fit a
// short decimal. Event frame numbers never go down, as the parser refuses a frame that comes after
// a later one.
Recording EveryKindOfRecord() {
    Recording r;
    r.header.build = "v1.2-3-gabc \"quoted\"";
    r.header.gameLogic = "0123456789ab";
    r.header.seed = 18446744073709551615ull;
    r.header.scene = "ProvingGround";
    r.header.prefs = {{"Cash", int32_t{-5000}}, {"Volume", 0.1f}, {"PlayerName", "Sir \"G\"\n"}};
    using K = InputEventKind;
    auto event = [](int frame, K kind) {
        RecordedEvent e;
        e.frame = frame;
        e.kind = kind;
        return e;
    };
    RecordedEvent key = event(1, K::KeyDown);
    key.key = KeyCode::LeftShift;
    RecordedEvent up = event(2, K::KeyUp);
    up.key = KeyCode::Mouse2;
    RecordedEvent axis = event(2, K::Axis);
    axis.name = "Mouse X";
    // A third has no finite decimal form, so it only survives if the text keeps every bit of the
    // float.
    axis.value = 1.0f / 3;
    RecordedEvent nanAxis = event(2, K::VirtualAxis);
    nanAxis.name = "Horizontal";
    // NaN is unequal to itself, so the events compare equal after reading only if RecordedEvent's
    // comparison allows for it.
    nanAxis.value = std::numeric_limits<float>::quiet_NaN();
    RecordedEvent button = event(3, K::VirtualButtonDown);
    button.name = "Jump";
    RecordedEvent release = event(3, K::VirtualButtonUp);
    release.name = "Jump";
    RecordedEvent text = event(4, K::Text);
    text.name = "é \\ \" \t#";
    RecordedEvent scroll = event(4, K::Scroll);
    scroll.position = {640.25f, -0.0f};
    scroll.delta = {0, -40};
    r.events = {key, up, axis, nanAxis, button, release, text, scroll};
    for (K kind : {K::MousePosition, K::PointerDown, K::PointerDrag, K::PointerUp, K::Click,
                   K::ScreenSize}) {
        RecordedEvent e = event(5, kind);
        e.position = {1280, 720.5f};
        r.events.push_back(e);
    }
    r.events.push_back(event(6, K::Backspace));
    r.events.push_back(event(6, K::Submit));
    r.frameLengths = {{1, 1.0 / 60}, {5, 0.0334512}};
    r.checks = {{3, 1.0000000001, 0xffffffffffffffffull}, {6, 2.0, 0}};
    // The end lies on frame 6, the last one with records; an earlier end would be refused.
    r.end = RecordedEnd{6, 2.1, 0x0123456789abcdefull};
    return r;
}

TEST(RecordingFormat, EveryRecordReadsBackBitForBit) {
    const Recording written = EveryKindOfRecord();
    std::string error;
    std::optional<Recording> read = ParseRecording(FormatRecording(written), "run.rec", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.build, written.header.build);
    EXPECT_EQ(read->header.gameLogic, written.header.gameLogic);
    EXPECT_EQ(read->header.seed, written.header.seed);
    EXPECT_EQ(read->header.scene, written.header.scene);
    EXPECT_EQ(read->header.prefs, written.header.prefs);
    EXPECT_EQ(read->events, written.events);
    ASSERT_EQ(read->frameLengths.size(), 2u);
    EXPECT_EQ(read->frameLengths[1].seconds, 0.0334512);
    EXPECT_EQ(read->frameLengths[0].seconds, 1.0 / 60);
    ASSERT_EQ(read->checks.size(), 2u);
    // Differs from 1 only in the tenth decimal, which a float could not hold: times have to pass
    // through as doubles.
    EXPECT_EQ(read->checks[0].time, 1.0000000001);
    EXPECT_EQ(read->checks[0].checksum, 0xffffffffffffffffull);
    ASSERT_TRUE(read->end);
    EXPECT_EQ(read->end->frames, 6);
    EXPECT_EQ(read->end->checksum, 0x0123456789abcdefull);
    // Comparison with == treats −0 and 0 as equal, so the sign bit is read directly. Index 7 is
    // the scroll event.
    EXPECT_TRUE(std::signbit(read->events[7].position.y)) << "-0 stays -0";
    // Written again, the text is the same: nothing is lost or reordered.
    EXPECT_EQ(FormatRecording(*read), FormatRecording(written));
}

// Without an end record the text still stops at a line end, so it is accepted: end stays empty and
// the last frame comes from the records themselves. A text cut inside a line is refused instead.
TEST(RecordingFormat, ARunThatStoppedAtALineEndReadsAsUnfinished) {
    Recording written = EveryKindOfRecord();
    written.end.reset();
    std::string error;
    std::optional<Recording> read = ParseRecording(FormatRecording(written), "crash.rec", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->end);
    EXPECT_EQ(read->LastFrame(), 6);
    EXPECT_EQ(read->events.size(), written.events.size());
}

// what becomes the test name, and message is the required start of the error. text is a
// std::string so that a row can hold a zero byte, which the binary row passes with an explicit
// length of 13.
struct BadFile {
    const char* what;
    std::string text;
    const char* message;
};

class RecordingFormatRefuses : public ::testing::TestWithParam<BadFile> {};

const std::string kHead =
    "dunmarrow-recording 1\nbuild \"b\"\ngame-logic \"l\"\nseed 1\nscene \"Boot\"\nbegin\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RecordingFormatRefuses,
    ::testing::Values(
        BadFile{"empty", "", "run.rec:0: not a Dunmarrow recording"},
        BadFile{"foreign", "\x89PNG\r\n\x1a\n", "run.rec:0: not a Dunmarrow recording"},
        BadFile{"another game", "dunmarrow-recordings 1\n", "run.rec:1: not a Dunmarrow recording"},
        BadFile{"newer version", "dunmarrow-recording 2\nbuild \"b\"\n",
                "run.rec:1: a recording of format version 2; this build reads version 1"},
        BadFile{"cut in the header", "dunmarrow-recording 1\nbuild \"b\"\nseed 1\n",
                "run.rec:3: cut off before its events begin"},
        BadFile{"cut inside a line", kHead + "1 length 0x1p-6\n5 key-do",
                "run.rec:8: cut off in the middle of a line"},
        BadFile{"no seed", "dunmarrow-recording 1\nscene \"Boot\"\nbegin\n",
                "run.rec:3: the header names no seed or no scene"},
        BadFile{"unknown header", "dunmarrow-recording 1\nspeed 3\n",
                "run.rec:2: an unknown header line \"speed\""},
        BadFile{"unknown record", kHead + "1 teleport 3\n",
                "run.rec:7: an unknown record \"teleport\""},
        BadFile{"unknown key", kHead + "1 key-down Hyper\n",
                "run.rec:7: the key-down record holds a value that does not fit"},
        BadFile{"missing value", kHead + "1 axis \"Horizontal\"\n",
                "run.rec:7: axis takes 2 values, not 1"},
        BadFile{"bad number", kHead + "1 axis \"Horizontal\" 1.5x\n",
                "run.rec:7: the axis record holds a value that does not fit"},
        BadFile{"frames backwards", kHead + "9 key-down W\n3 key-up W\n",
                "run.rec:8: frame 3 comes after frame 9"},
        BadFile{"open quote", kHead + "1 text \"abc\n",
                "run.rec:7: a quoted word that does not end"},
        BadFile{"binary", kHead + std::string("1 text \"a\0b\"\n", 13),
                "run.rec:7: a line holds binary data"},
        BadFile{"negative length", kHead + "1 length -0x1p-6\n",
                "run.rec:7: a frame length that is not a number of seconds"},
        BadFile{"after the end", kHead + "end 1 0x1p+0 00\n2 key-down W\n",
                "run.rec:8: a line after the end record"},
        BadFile{"end before its records", kHead + "9 key-down W\nend 3 0x1p+0 00\n",
                "run.rec:8: the run ends at frame 3 but has records for frame 9"},
        BadFile{"a frame far past the last checksum",
                kHead + "1 length 0x1.1111111111111p-6\n60 check 0x1p+0 00\n9500 key-down W\n",
                "run.rec:9: frame 9500 lies 157 s of run time past the last checksum (at 1 s)"},
        BadFile{
            "an end far past the last checksum",
            kHead + "1 check 0x1.1111111111111p-6 00\n5 key-down W\nend 9000000 0x1p+0 00\n",
            "run.rec:9: frame 9000000 lies 150000 s of run time past the last checksum (at 0 s)"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so the spaces are
        // replaced.
        std::string name = info.param.what;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

TEST_P(RecordingFormatRefuses, WithTheLineAndTheReason) {
    std::string error;
    EXPECT_FALSE(ParseRecording(GetParam().text, "run.rec", &error));
    // Only the start is compared, so the message may go on with more detail.
    EXPECT_TRUE(error.starts_with(GetParam().message)) << error;
}

// A recording the game wrote (the end-to-end walk) keeps reading as the format evolves.
TEST(RecordingFormat, AFileTheGameWroteReads) {
    std::string error;
    // The path is built from the source folder given at compile time, so the test does not depend
    // on the folder it is run from.
    std::optional<Recording> read = ReadRecording(
        DUNMARROW_SOURCE_DIR "/tests/engine/replay/fixtures/proving_ground_walk.rec", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.seed, 5u);
    EXPECT_EQ(read->header.scene, "ProvingGround");
    ASSERT_FALSE(read->events.empty());
    // The Command event carries its whole line of text in name.
    EXPECT_EQ(read->events[0].kind, InputEventKind::Command);
    EXPECT_EQ(read->events[0].name, "move @FreeCamera 0 8 -20");
    ASSERT_TRUE(read->end);
    EXPECT_EQ(read->end->frames, 185);
    EXPECT_EQ(read->checks.size(), 3u);
}

TEST(RecordingFormat, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(ReadRecording("/nonexistent/run.rec", &error));
    // No line was read, so the error has no line number, only the path and the reason.
    EXPECT_EQ(error, "/nonexistent/run.rec: cannot be read");
}

}  // namespace
}  // namespace engine
