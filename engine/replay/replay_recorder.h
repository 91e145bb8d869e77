// Writes a run into a recording file as it goes: the header at once, then at each frame's start
// the input that arrived for it, its length when that changed, and a checksum of the world at
// the first frame (so a replay that starts from another world stops at once) and once a second
// of run time after. Each frame's lines reach the file together, so a crash keeps every
// frame before it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input_tap.h"
#include "engine/replay/recording.h"

namespace engine {

class InputSystem;
class World;

class ReplayRecorder : public InputTap {
  public:
    // Starts recording the world's input from now on, beginning with the screen size and mouse
    // position it already has. nullptr with *error when the file cannot be written or the
    // world has no InputSystem.
    static std::unique_ptr<ReplayRecorder> Start(World& world, const std::filesystem::path& file,
                                                 const RecordingHeader& header, std::string* error);
    // Finishes the file when Finish was not called. Either must happen before the world shuts
    // down, as the end record holds the checksum of the world the run left.
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Writes the input that came after the last frame and the end record, and stops.
    void Finish();
    // False once a write failed (disk full): recording stopped, with one logged warning.
    bool Healthy() const { return file_ != nullptr; }

    void OnInput(const InputEvent& event) override;
    void OnFrameStart(World& world) override;

  private:
    ReplayRecorder(World& world, std::FILE* file, std::filesystem::path path);
    void Write(const std::string& text);

    World& world_;
    InputSystem& input_;
    std::FILE* file_;
    std::filesystem::path path_;
    std::string pending_;  // this frame's events, without their frame number yet
    double lastLength_ = -1;
    double nextCheck_;  // run time of the next checksum; the first frame always has one
    bool finished_ = false;
};

}  // namespace engine
