// Plays a recording back into a world started from its header: each frame gets the events
// recorded for it and the recorded length, and the world's checksum is compared wherever the
// recording has one. The first mismatch stops the replay and says where.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input_tap.h"
#include "engine/replay/recording.h"

namespace engine {

class World;

struct ReplayOutcome {
    enum class Result {
        Finished,  // every frame played and every checksum matched
        Diverged,  // a checksum did not match; `message` says where
        Stopped,   // the frame hook asked to stop (the player closed the window)
        Refused,   // the world cannot take this recording (it is past its first frame)
    };
    Result result = Result::Finished;
    int frame = 0;        // the last frame played
    int checks = 0;       // checksums that matched
    std::string message;  // one line for the player: what happened
};

class ReplayPlayer : public InputTap {
  public:
    // Runs one frame of the given length and answers whether to go on. The default steps the
    // world; a window also draws the frame and keeps the recorded pace.
    using FrameHook = std::function<bool(World&, double seconds)>;
    // Runs a recorded script command (`call`, `set`, `move`, `pref set`): the automation runner
    // does. False with *error when it failed.
    using CommandHook = std::function<bool(World&, std::string_view command, std::string* error)>;

    // `build` and `gameLogic` name this program, for the message when the replay diverges.
    ReplayPlayer(World& world, const Recording& recording, std::string build,
                 std::string gameLogic);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void SetFrameHook(FrameHook hook) { frame_ = std::move(hook); }
    // Without one, recorded commands are skipped with a warning (and the replay will most
    // likely diverge).
    void SetCommandHook(CommandHook hook) { command_ = std::move(hook); }
    ReplayOutcome Run();

    void OnInput(const InputEvent&) override {}
    void OnFrameStart(World& world) override;

  private:
    std::string DivergedAt(double time, int frame, bool atEnd) const;
    void Feed(const RecordedEvent& event);

    World& world_;
    const Recording& recording_;
    std::string build_;
    std::string gameLogic_;
    FrameHook frame_;
    CommandHook command_;
    bool commandsSkipped_ = false;
    size_t nextCheck_ = 0;
    int matched_ = 0;
    std::string divergence_;
};

}  // namespace engine
