// Recordings arrive as bug reports and may be damaged, cut or hand-edited: the parser must
// refuse (with a reason) or accept any bytes without crashing, and whatever it accepts must
// write back to text that reads as the same recording.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/replay/recording_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto first = engine::ParseRecording(text, "fuzz.rec", &error);
    if (!first) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = engine::FormatRecording(*first);
    const auto second = engine::ParseRecording(written, "again.rec", &error);
    if (!second) std::abort();
    if (engine::FormatRecording(*second) != written) std::abort();
    return 0;
}
