// What a RIFF/WAVE file's header says about its sound: enough to know how long a clip plays
// without decoding a sample.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
    std::uint16_t format = 0;  // 1 = integer PCM, 3 = float, 0xFFFE = extensible, others compressed
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint64_t dataBytes = 0;  // sample bytes actually present in the file
    double lengthSeconds = 0;
};

// Reads the chunk list of a seekable stream. Unknown chunks are skipped, odd chunk sizes get
// their pad byte, and a data chunk that claims more bytes than the file holds (a recording
// cut short) is measured by what is there. Returns nullopt with the reason in `error` when the
// stream is not a usable WAVE file.
std::optional<WavInfo> ParseWav(std::istream& in, std::string& error);

std::optional<WavInfo> ReadWavFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
