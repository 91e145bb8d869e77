/*
 * Turns live input into the lines of a recording. OnInput gathers events as text in pending_, and
 * OnFrameStart gives them the frame's number, adds a length or checksum line when one is due, and
 * writes the lot. Finish writes what is left and the end record. Start puts the header in the file
 * before adding the tap, so no event can come ahead of it.
 */
#include "engine/replay/replay_recorder.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/replay/recording_format.h"
#include "engine/replay/world_checksum.h"

namespace engine {
namespace {

// Run time counts to a microsecond, so sixty frames of 1/60 s make a whole second.
constexpr double kTimeEpsilon = 1e-6;

// The pending lines, each given its frame number.
std::string Numbered(std::string_view pending, int frame) {
    // "key-down W\nkey-up W\n" with frame 12 becomes "12 key-down W\n12 key-up W\n". Each pending
    // line must end in a newline: without one, find gives npos, adding 1 wraps to 0, and the loop
    // would never end.
    std::string lines;
    const std::string prefix = std::to_string(frame) + " ";
    size_t start = 0;
    while (start < pending.size()) {
        const size_t end = pending.find('\n', start) + 1;
        lines += prefix;
        lines += pending.substr(start, end - start);
        start = end;
    }
    return lines;
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(World& world,
                                                      const std::filesystem::path& file,
                                                      const RecordingHeader& header,
                                                      std::string* error) {
    // Tested before the file is opened, so a refused start leaves an existing recording as it was.
    if (!world.GetSystem<InputSystem>()) {
        *error = "this world has no input system to record";
        return nullptr;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        *error = "cannot write the recording " + file.string();
        return nullptr;
    }
    // The recorder owns the open file from here and closes it on each way out.
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(world, out, file));
    recorder->Write(FormatHeader(header));
    if (!recorder->Healthy()) {
        *error = "cannot write the recording " + file.string();
        return nullptr;
    }
    // The window told the UI its size before the recording began; the replay needs it too.
    InputSystem& input = recorder->input_;
    if (std::optional<glm::vec2> screen = input.GetScreenSize()) {
        recorder->OnInput({.kind = InputEventKind::ScreenSize, .position = *screen});
    }
    if (input.GetMousePosition() != glm::vec2(0)) {
        recorder->OnInput(
            {.kind = InputEventKind::MousePosition, .position = input.GetMousePosition()});
    }
    // Added after the screen size and mouse position are queued, so those lines come before any
    // live input.
    input.AddTap(recorder.get());
    return recorder;
}

ReplayRecorder::ReplayRecorder(World& world, std::FILE* file, std::filesystem::path path)
    : world_(world),
      input_(InputSystem::Of(world)),
      file_(file),
      path_(std::move(path)),
      nextCheck_(-std::numeric_limits<double>::infinity()) {}

ReplayRecorder::~ReplayRecorder() {
    Finish();
}

// Later calls do nothing, so the destructor can follow an explicit Finish. Input left after frame
// 600 is numbered 601.
void ReplayRecorder::Finish() {
    if (finished_) return;
    finished_ = true;
    input_.RemoveTap(this);
    const Time& time = world_.GetTime();
    // Input after the last frame would have taken effect in the next one.
    Write(Numbered(pending_, time.frameCount + 1));
    pending_.clear();
    Write(FormatEnd({time.frameCount, time.unscaledTime, WorldChecksum(world_)}));
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void ReplayRecorder::OnInput(const InputEvent& event) {
    // Frame 0 is a placeholder: the number is known when the frame starts.
    std::string line = FormatEvent(RecordedEvent::From(0, event));
    pending_ += line.substr(line.find(' ') + 1);
}

void ReplayRecorder::OnFrameStart(World& world) {
    const Time& time = world.GetTime();
    const int frame = time.frameCount;
    std::string lines = Numbered(pending_, frame);
    pending_.clear();
    // lastLength_ starts at -1, so the first frame writes its length.
    if (time.unscaledFrameLength != lastLength_) {
        lastLength_ = time.unscaledFrameLength;
        lines += FormatFrameLength({frame, lastLength_});
    }
    if (time.unscaledTime + kTimeEpsilon >= nextCheck_) {
        // A check at 0.0167 s sets the next to 1 s. After a jump to 3.5 s the next is 4 s, so
        // missed seconds are not made up.
        nextCheck_ = std::floor(time.unscaledTime + kTimeEpsilon) + 1;
        lines += FormatCheck({frame, time.unscaledTime, WorldChecksum(world)});
    }
    if (!lines.empty()) Write(lines);
}

// Flushes each time, so finished lines do not wait in the buffer. A failure clears file_, which
// turns later calls into no-ops.
void ReplayRecorder::Write(const std::string& text) {
    if (!file_ || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        LogWarning("recording {}: cannot write any more; the recording stops here", path_.string());
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace engine
