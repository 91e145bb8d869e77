/*
 * Drives a world through a recording and reports how far the two agree. Run adds the player as an
 * input tap, then for each frame feeds the due events, picks the frame length and calls the frame
 * hook, which steps the world. OnFrameStart compares checksums and leaves its findings in matched_
 * and divergence_, which Run reads once the hook returns. These fields and nextCheck_ are never
 * reset, so a player serves one Run.
 */
#include "engine/replay/replay_player.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/replay/world_checksum.h"

namespace engine {
namespace {

// "12", "12.017": seconds to the millisecond, without trailing zeros.
std::string Seconds(double seconds) {
    // Three decimals are always printed, then cut back: 12.5 gives "12.500" and then "12.5". The
    // loop halts at the dot, so 10 goes from "10.000" to "10." to "10" and keeps its own zero.
    std::string text = fmt::format("{:.3f}", std::round(seconds * 1000) / 1000);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The recording is held by reference and must outlive the player. The default hook always returns
// true, so without SetFrameHook a run cannot end as Stopped.
ReplayPlayer::ReplayPlayer(World& world, const Recording& recording, std::string build,
                           std::string gameLogic)
    : world_(world),
      recording_(recording),
      build_(std::move(build)),
      gameLogic_(std::move(gameLogic)),
      frame_([](World& w, double seconds) {
          w.Step(seconds);
          return true;
      }) {}

ReplayOutcome ReplayPlayer::Run() {
    InputSystem& input = InputSystem::Of(world_);
    ReplayOutcome outcome;
    // The number the next step will carry. A world at frame 3 starts at 4, so a recording whose
    // first event is for frame 1 is refused. Looking at the front event alone relies on the events
    // being in frame order.
    const int first = world_.GetTime().frameCount + 1;
    if (!recording_.events.empty() && recording_.events.front().frame < first) {
        outcome.result = ReplayOutcome::Result::Refused;
        outcome.message = fmt::format(
            "the recording has input for frame {}, but this world is already past it (frame {})",
            recording_.events.front().frame, first - 1);
        return outcome;
    }
    input.AddTap(this);
    struct Untap {
        InputSystem& input;
        InputTap* tap;
        ~Untap() { input.RemoveTap(tap); }
    } untap{input, this};

    const std::vector<RecordedEvent>& events = recording_.events;
    const std::vector<RecordedFrameLength>& lengths = recording_.frameLengths;
    size_t nextEvent = 0;
    size_t nextLength = 0;
    // Used only until the first recorded length comes due.
    double length = 1.0 / 60;
    const int last = recording_.LastFrame();
    for (int frame = first; frame <= last; ++frame) {
        // Input goes in before the frame it is numbered for is stepped, in recorded order.
        while (nextEvent < events.size() && events[nextEvent].frame <= frame) {
            Feed(events[nextEvent++]);
        }
        // A length holds until the next one replaces it: with entries at frames 1 and 30, frames 1
        // to 29 all use the first.
        while (nextLength < lengths.size() && lengths[nextLength].frame <= frame) {
            length = lengths[nextLength++].seconds;
        }
        outcome.frame = frame;
        const bool goOn = frame_(world_, length);
        outcome.checks = matched_;
        // Looked at before goOn, so a mismatch is reported even when the hook asks to stop in that
        // same frame.
        if (!divergence_.empty()) {
            outcome.result = ReplayOutcome::Result::Diverged;
            outcome.message = divergence_;
            return outcome;
        }
        if (!goOn) {
            outcome.result = ReplayOutcome::Result::Stopped;
            outcome.message = fmt::format("replay stopped at frame {} of {}", frame, last);
            return outcome;
        }
    }
    // What came after the last frame, then the world as the run left it.
    while (nextEvent < events.size()) Feed(events[nextEvent++]);
    const Time& time = world_.GetTime();
    // The result stays Finished here, as there is no final checksum to compare.
    if (!recording_.end) {
        outcome.message = fmt::format(
            "replay ran to frame {} ({} s), where the recording stops without its end record "
            "(the recorded run did not finish); {} checksums matched",
            last, Seconds(time.unscaledTime), matched_);
        return outcome;
    }
    if (WorldChecksum(world_) != recording_.end->checksum) {
        outcome.result = ReplayOutcome::Result::Diverged;
        outcome.message = DivergedAt(time.unscaledTime, time.frameCount, true);
        return outcome;
    }
    outcome.checks = ++matched_;
    outcome.message = fmt::format("replay ran to its end at frame {} ({} s); {} checksums matched",
                                  last, Seconds(time.unscaledTime), matched_);
    return outcome;
}

void ReplayPlayer::Feed(const RecordedEvent& event) {
    if (event.kind != InputEventKind::Command) {
        InputSystem::Of(world_).Feed(event.View());
        return;
    }
    // A missing or failing command does not end the replay; a later checksum shows whether the
    // world came out different.
    if (!command_) {
        if (!commandsSkipped_) {
            LogWarning(
                "replay: this player cannot run the recorded command \"{}\" (and any "
                "after it); the world will likely differ",
                event.name);
        }
        commandsSkipped_ = true;
        return;
    }
    std::string error;
    if (!command_(world_, event.name, &error)) {
        LogWarning("replay: frame {}: the recorded command \"{}\" failed: {}", event.frame,
                   event.name, error);
    }
}

// With checks at frames 1 and 61, frame 1 uses up the first, frames 2 to 60 return early and frame
// 61 compares the second. One check at most is compared in a frame.
void ReplayPlayer::OnFrameStart(World& world) {
    const std::vector<RecordedCheck>& checks = recording_.checks;
    const Time& time = world.GetTime();
    while (nextCheck_ < checks.size() && checks[nextCheck_].frame < time.frameCount) ++nextCheck_;
    if (nextCheck_ >= checks.size() || checks[nextCheck_].frame != time.frameCount) return;
    const RecordedCheck& check = checks[nextCheck_++];
    // Keeps the message of the first mismatch.
    if (!divergence_.empty()) return;
    if (WorldChecksum(world) == check.checksum) {
        ++matched_;
    } else {
        divergence_ = DivergedAt(time.unscaledTime, time.frameCount, false);
    }
}

std::string ReplayPlayer::DivergedAt(double time, int frame, bool atEnd) const {
    const RecordingHeader& header = recording_.header;
    std::string text = fmt::format(
        "replay diverged {}at {} s (frame {}): the world differs from the recording (made by "
        "build {}, this is build {})",
        atEnd ? "at the end, " : "", Seconds(time), frame, header.build, build_);
    if (header.gameLogic != gameLogic_) {
        text += fmt::format("; the game logic differs ({} recorded, {} here)", header.gameLogic,
                            gameLogic_);
    }
    return text;
}

}  // namespace engine
