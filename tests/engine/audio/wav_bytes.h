// Builds WAVE files chunk by chunk so tests can make good, odd and broken ones.
#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

inline void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');
    return out;
}

// A chunk whose size field says `claimed` while only `body` follows.
inline std::string ChunkClaiming(const std::string& id, std::uint32_t claimed,
                                 const std::string& body) {
    std::string out = id;
    PutU32(out, claimed);
    return out + body;
}

inline std::string FormatBody(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits) {
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    std::string body;
    PutU16(body, format);
    PutU16(body, channels);
    PutU32(body, rate);
    PutU32(body, rate * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, bits);
    return body;
}

inline std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    PutU32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    return out + "WAVE" + chunks;
}

// Mono 16-bit PCM at `rate` holding `frames` zero samples.
inline std::string PcmWav(std::uint32_t rate, std::uint32_t frames) {
    return Riff(Chunk("fmt ", FormatBody(1, 1, rate, 16)) +
                Chunk("data", std::string(frames * 2, '\0')));
}

}  // namespace engine::testing
