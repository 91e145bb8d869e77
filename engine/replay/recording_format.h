// The recording file: UTF-8 text, one record a line, so a run that crashes keeps every line it
// finished. Floats are written in hexadecimal, exact to the bit. docs/replay.md describes it.
//
//   dunmarrow-recording 1
//   build "0.3-12-gabc"
//   game-logic "5f3a9c0e41d2"
//   seed 42
//   scene "ProvingGround"
//   pref int "Cash" 5000
//   begin
//   1 length 0x1.1111111111111p-6
//   12 key-down W
//   30 axis "Horizontal" 0x1p+0
//   61 check 0x1.0444444444444p+0 9c1f00d2a4b3e5f6
//   end 600 0x1.4p+3 0b7d5e11c2a9f380
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/recording.h"

namespace engine {

// The lines, each ending in '\n'.
std::string FormatHeader(const RecordingHeader& header);
std::string FormatEvent(const RecordedEvent& event);
std::string FormatFrameLength(const RecordedFrameLength& length);
std::string FormatCheck(const RecordedCheck& check);
std::string FormatEnd(const RecordedEnd& end);
// The whole file for `recording`.
std::string FormatRecording(const Recording& recording);

// nullopt with *error ("NAME:LINE: what is wrong") for a file that is not a recording, of
// another format version, damaged, or cut off inside a line or before its events begin. A file
// that stops at a line's end without an end record is a run that did not finish: it reads.
std::optional<Recording> ParseRecording(std::string_view text, std::string_view name,
                                        std::string* error);
std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string* error);

}  // namespace engine
