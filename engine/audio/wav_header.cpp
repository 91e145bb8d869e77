/*
 * Walks the chunks of a RIFF/WAVE stream to work out how long its sound lasts. ReadWavFile opens a
 * file and hands it to ParseWav, which checks the header and steps from chunk to chunk until it
 * has both format and data. ParseFormat fills the shared WavInfo and refuses a zero sample rate or
 * byte rate, which the length division at the end relies on. A failure leaves its reason in the
 * error string and returns nullopt.
 */
#include "engine/audio/wav_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// These three tags are treated as uncompressed, so data size over byte rate gives the length; any
// other tag counts as compressed.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the machine's byte order nor the
// pointer's alignment matters. The bytes 44 AC 00 00 give 44100.
std::uint32_t ReadU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool ReadExactly(std::istream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

// Chunk ids have no terminator in the file, so just four bytes are compared; the fifth array
// element is the literal's closing zero.
bool IsId(const unsigned char* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

bool ParseFormat(std::istream& in, std::uint32_t size, WavInfo& info, std::string& error) {
    if (size < 16) {
        error = "format chunk too short (" + std::to_string(size) + " bytes)";
        return false;
    }
    // Only the 16 bytes common to the formats are read; ParseWav skips any extra ones when it
    // seeks to the next chunk.
    std::array<unsigned char, 16> fmt{};
    if (!ReadExactly(in, fmt.data(), fmt.size())) {
        error = "file ends inside the format chunk";
        return false;
    }
    info.format = ReadU16(&fmt[0]);
    info.channels = ReadU16(&fmt[2]);
    info.sampleRate = ReadU32(&fmt[4]);
    info.byteRate = ReadU32(&fmt[8]);
    info.bitsPerSample = ReadU16(&fmt[14]);
    // Stands in when the byte rate is missing: blocks of 4 bytes at 44100 Hz give 176400 bytes a
    // second.
    const std::uint16_t blockAlign = ReadU16(&fmt[12]);
    if (info.channels == 0 || info.sampleRate == 0) {
        error = "format chunk has no channels or no sample rate";
        return false;
    }
    // Some writers leave the byte rate at zero for plain PCM; it follows from the block size.
    if (info.byteRate == 0 && blockAlign != 0) info.byteRate = info.sampleRate * blockAlign;
    if (info.byteRate == 0) {
        error = "format chunk has no byte rate";
        return false;
    }
    return true;
}

}  // namespace

std::optional<WavInfo> ParseWav(std::istream& in, std::string& error) {
    // Seeking to the end yields the real size that bounds the walk; a stream that cannot seek
    // fails the check below.
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    if (!in || fileSize < 12) {
        error = "too short for a RIFF header";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    if (!ReadExactly(in, riff.data(), riff.size()) || !IsId(&riff[0], "RIFF") ||
        !IsId(&riff[8], "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }

    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    // Stays empty without a fact chunk, which differs from a count of 0. The chunk is seen only if
    // it comes before the walk has found both format and data.
    std::optional<std::uint32_t> factFrames;
    std::streamoff pos = 12;
    // The RIFF size field is often wrong in files cut short or written by streaming tools, so
    // the walk trusts the file's real size instead.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        // Seeks afresh each round, because the branches below consume different amounts of the
        // chunk body.
        in.seekg(pos);
        std::array<unsigned char, 8> header{};
        if (!ReadExactly(in, header.data(), header.size())) break;
        const std::uint32_t size = ReadU32(&header[4]);
        const std::streamoff body = pos + 8;
        const std::streamoff available = fileSize - body;
        if (IsId(&header[0], "fmt ")) {
            if (size > available) {
                error = "format chunk runs past the end of the file";
                return std::nullopt;
            }
            if (!ParseFormat(in, size, info, error)) return std::nullopt;
            haveFormat = true;
        } else if (IsId(&header[0], "data")) {
            info.dataBytes = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(available));
            haveData = true;
        } else if (IsId(&header[0], "fact") && size >= 4 && available >= 4) {
            std::array<unsigned char, 4> frames{};
            if (ReadExactly(in, frames.data(), frames.size())) factFrames = ReadU32(frames.data());
        }
        // An odd size is followed by one pad byte, so a chunk of 5 bytes moves the position on by
        // 6.
        pos = body + static_cast<std::streamoff>(size) + (size & 1);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    const bool uncompressed = info.format == kFormatPcm || info.format == kFormatFloat ||
                              info.format == kFormatExtensible;
    // Compressed formats only give an average byte rate; the fact chunk's frame count is exact.
    if (!uncompressed && factFrames) {
        info.lengthSeconds = double(*factFrames) / info.sampleRate;
    } else {
        // For example, 176400 data bytes at 88200 bytes a second last 2 seconds.
        info.lengthSeconds = double(info.dataBytes) / info.byteRate;
    }
    return info;
}

// Binary mode keeps byte offsets exact on platforms that translate line endings in text mode.
std::optional<WavInfo> ReadWavFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    return ParseWav(in, error);
}

}  // namespace engine
