/*
 * Feeds press and release events to a ButtonLatch and checks what it reports frame by frame. Each
 * sequence sends its events, calls Latch once and then compares the three reads, written as a
 * short string. A tap shorter than a frame must still be seen, so its release is reported one
 * frame late.
 */
#include "engine/input/button_latch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One frame: the events that arrive before it ('P' press, 'R' release), then what the game
// reads during it as "d" down, "h" held, "u" up ("-" nothing).
struct Frame {
    std::string events;
    std::string reads;
};

struct LatchCase {
    const char* name;
    std::vector<Frame> frames;
};

// GoogleTest finds this overload by argument type and prints the case name on failure instead of
// raw bytes.
void PrintTo(const LatchCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Reads(const ButtonLatch& b) {
    std::string out;
    if (b.Down()) out += 'd';
    if (b.Held()) out += 'h';
    if (b.Up()) out += 'u';
    return out.empty() ? "-" : out;
}

class ButtonLatchSequence : public ::testing::TestWithParam<LatchCase> {};

TEST_P(ButtonLatchSequence, ReadsPerFrame) {
    ButtonLatch button;
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        // All events go in before Latch, which turns them into the state for this frame.
        for (char e : f.events) e == 'P' ? button.Press() : button.Release();
        button.Latch();
        EXPECT_EQ(Reads(button), f.reads) << "frame " << frame;
        ++frame;
    }
}

// In TapThenPressAgainNextFrame the late release meets a new press, so one frame reads "dhu". The
// case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonLatchSequence,
    ::testing::Values(
        LatchCase{"PressHoldRelease", {{"P", "dh"}, {"", "h"}, {"", "h"}, {"R", "u"}, {"", "-"}}},
        LatchCase{"TapWithinOneFrame", {{"PR", "dh"}, {"", "u"}, {"", "-"}}},
        LatchCase{"DoubleTapWithinOneFrame", {{"PRPR", "dh"}, {"", "u"}, {"", "-"}}},
        LatchCase{"TapThenPressAgainNextFrame", {{"PR", "dh"}, {"P", "dhu"}, {"", "h"}}},
        LatchCase{"ReleaseAndPressBetweenFrames", {{"P", "dh"}, {"RP", "dhu"}, {"", "h"}}},
        LatchCase{"RepeatedPressIsNotANewDown", {{"P", "dh"}, {"P", "h"}, {"PP", "h"}}},
        LatchCase{"ReleaseWithoutPressIsIgnored", {{"R", "-"}, {"", "-"}}},
        LatchCase{"PressArrivingWhileHeldAfterTap", {{"PRP", "dh"}, {"", "h"}, {"R", "u"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
