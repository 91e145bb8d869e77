// A recorded run: what it started from (header), every input event it received with the frame
// it took effect in, the length of its frames, and the world's checksum once a second. A replay
// starts a world from the header and feeds it the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/preference_store.h"
#include "engine/input/input_event.h"

namespace engine {

// Bumped whenever a file of the old version would be read wrongly.
inline constexpr int kRecordingFormatVersion = 1;

struct RecordingHeader {
    int formatVersion = kRecordingFormatVersion;
    std::string build;      // the program that recorded, for messages
    std::string gameLogic;  // the code and data that decide a run; another one may diverge
    uint64_t seed = 0;
    std::string scene;
    // The preferences the run began with (money, unlocks, settings change what a run does).
    std::vector<std::pair<std::string, PreferenceValue>> prefs;
};

// An InputEvent that owns its text.
struct RecordedEvent {
    int frame = 0;
    InputEventKind kind = InputEventKind::KeyDown;
    KeyCode key = KeyCode::Count;
    std::string name = {};
    float value = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};

    static RecordedEvent From(int frame, const InputEvent& event);
    InputEvent View() const { return {kind, key, name, value, position, delta}; }
};

// From `frame` on, frames last `seconds` (until the next entry).
struct RecordedFrameLength {
    int frame = 0;
    double seconds = 0;
};

// The world's checksum at the start of `frame`, after its input arrived, `time` seconds in.
struct RecordedCheck {
    int frame = 0;
    double time = 0;
    uint64_t checksum = 0;
};

// Written when the run ended normally; a run that crashed has none.
struct RecordedEnd {
    int frames = 0;  // the frame counter when the run ended
    double time = 0;
    uint64_t checksum = 0;  // after the last frame and any input that came after it
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedEvent> events;  // in the order they came
    std::vector<RecordedFrameLength> frameLengths;
    std::vector<RecordedCheck> checks;
    std::optional<RecordedEnd> end;

    // The last frame the run is known to have reached.
    int LastFrame() const;
};

bool operator==(const RecordedEvent& a, const RecordedEvent& b);

}  // namespace engine
