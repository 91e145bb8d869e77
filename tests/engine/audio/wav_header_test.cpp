/*
 * Measures WAVE files through the header parser, both the shipped clips on disk and small files
 * built in memory. The built ones go through Parse, which wraps the bytes in a stream: the good
 * table expects a length in seconds, the bad table a refusal whose message contains a given
 * phrase. Most lengths are data bytes over bytes per second, so the sizes are chosen to give round
 * results.
 */
#include "engine/audio/wav_header.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/engine/audio/wav_bytes.h"

namespace engine {
namespace {

using namespace engine::testing;

// Returns nothing when the bytes are refused, and then error holds the reason.
std::optional<WavInfo> Parse(const std::string& bytes, std::string& error) {
    std::istringstream in(bytes);
    return ParseWav(in, error);
}

// Ties the list to the files: each entry must name a file that parses, has the common rate and
// channel count, and lasts as long as the list says to within a millisecond. Changing a clip's
// length therefore means changing its entry too.
TEST(WavHeader, ShippedClipsMeasureTheLengthsTheirListGives) {
    const std::filesystem::path dir = std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets/audio";
    std::ifstream listFile(dir / "clips.json");
    ASSERT_TRUE(listFile) << "assets/audio/clips.json missing";
    const auto list = nlohmann::json::parse(listFile);
    // An empty list would skip the loop and pass without checking a single file.
    ASSERT_FALSE(list["clips"].empty());
    for (const auto& clip : list["clips"]) {
        const std::string file = clip["file"];
        std::string error;
        auto info = ReadWavFile(dir / file, error);
        ASSERT_TRUE(info) << file << ": " << error;
        EXPECT_NEAR(info->lengthSeconds, clip["seconds"].get<double>(), 1e-3) << file;
        EXPECT_EQ(info->sampleRate, 22050u) << file;
        EXPECT_EQ(info->channels, 1) << file;
    }
}

// The bytes are a std::string and not a C string, because the files contain zero bytes that would
// cut a C string short.
struct GoodCase {
    const char* name;
    std::string bytes;
    double seconds;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class WavHeaderGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavHeaderGood, MeasuresLength) {
    std::string error;
    auto info = Parse(GetParam().bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthSeconds, GetParam().seconds, 1e-9);
}

// The body of a fact chunk: just the number of frames, in four bytes.
std::string FactBody(std::uint32_t frames) {
    std::string body;
    PutU32(body, frames);
    return body;
}

// At 100 frames a second, mono and 16 bits, a second takes 200 bytes, so 100 bytes last 0.5 s.
// Where the size field claims too much, the bytes really present count: 40 of them give 0.2 s, not
// 500. In the compressed case 1500 frames at 1000 a second give 1.5 s, while 333 bytes at the byte
// rate would give only 0.333.
INSTANTIATE_TEST_SUITE_P(
    Files, WavHeaderGood,
    ::testing::Values(
        GoodCase{"Plain", PcmWav(8000, 4000), 0.5},
        GoodCase{
            "StereoFloat",
            Riff(Chunk("fmt ", FormatBody(3, 2, 1000, 32)) + Chunk("data", std::string(8000, 'x'))),
            1.0},
        // An odd-sized chunk is followed by a pad byte that is not part of the next chunk id.
        GoodCase{"OddChunkBeforeFormat",
                 Riff(Chunk("LIST", "abc") + Chunk("fmt ", FormatBody(1, 1, 100, 16)) +
                      Chunk("data", std::string(100, '\0'))),
                 0.5},
        GoodCase{"ChunksAfterData",
                 Riff(Chunk("fmt ", FormatBody(1, 1, 100, 16)) + Chunk("data", std::string(50, 0)) +
                      Chunk("JUNK", std::string(7, 'j'))),
                 0.25},
        GoodCase{
            "DataBeforeFormat",
            Riff(Chunk("data", std::string(200, 0)) + Chunk("fmt ", FormatBody(1, 1, 100, 16))),
            1.0},
        GoodCase{"ExtendedFormatChunk",
                 Riff(Chunk("fmt ", FormatBody(1, 1, 100, 16) + std::string("\0\0", 2)) +
                      Chunk("data", std::string(100, 0))),
                 0.5},
        // Cut short while recording: the header promises more than the file holds.
        GoodCase{"TruncatedData",
                 Riff(Chunk("fmt ", FormatBody(1, 1, 100, 16)) +
                      ChunkClaiming("data", 100000, std::string(40, 0))),
                 0.2},
        GoodCase{"StreamingSizeField",
                 Riff(Chunk("fmt ", FormatBody(1, 1, 100, 16)) +
                      ChunkClaiming("data", 0xFFFFFFFFu, std::string(20, 0))),
                 0.1},
        // Compressed data: the byte rate is an average, the fact chunk counts frames exactly.
        GoodCase{"CompressedWithFact",
                 Riff(Chunk("fmt ", FormatBody(2, 1, 1000, 8)) + Chunk("fact", FactBody(1500)) +
                      Chunk("data", std::string(333, 0))),
                 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is a fragment that the message must contain, so the rest of the wording can change
// without breaking the table.
struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class WavHeaderBad : public ::testing::TestWithParam<BadCase> {};

// Checks the message as well as the refusal; otherwise a file turned down for some other fault
// would still pass.
TEST_P(WavHeaderBad, RefusesWithReason) {
    std::string error;
    EXPECT_FALSE(Parse(GetParam().bytes, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each file has one fault and is otherwise far enough along to reach the check it is meant for.
// NotRiff, for example, is 16 bytes long, so it isn't turned down as too short, and NotWave swaps
// only the four letters at offset 8. FormatCutOff promises 16 bytes but holds 6.
INSTANTIATE_TEST_SUITE_P(
    Files, WavHeaderBad,
    ::testing::Values(
        BadCase{"Empty", "", "too short"},
        BadCase{"NotRiff", "RIFX" + std::string(4, '\0') + "WAVEfmt ", "not a RIFF/WAVE"},
        BadCase{"NotWave", Riff("").replace(8, 4, "AVI "), "not a RIFF/WAVE"},
        BadCase{"NoFormat", Riff(Chunk("data", std::string(10, 0))), "no format chunk"},
        BadCase{"NoData", Riff(Chunk("fmt ", FormatBody(1, 1, 100, 16))), "no data chunk"},
        BadCase{"ShortFormat", Riff(Chunk("fmt ", std::string(8, 1)) + Chunk("data", "xx")),
                "too short"},
        BadCase{"NoChannels", Riff(Chunk("fmt ", FormatBody(1, 0, 100, 16)) + Chunk("data", "xx")),
                "no channels"},
        BadCase{"NoRate", Riff(Chunk("fmt ", FormatBody(1, 1, 0, 16)) + Chunk("data", "xx")),
                "no sample rate"},
        BadCase{"FormatCutOff",
                Riff(ChunkClaiming("fmt ", 16, FormatBody(1, 1, 100, 16).substr(0, 6))),
                "past the end"},
        // A chunk claiming to run far past the end hides everything after it.
        BadCase{
            "HugeChunkBeforeFormat",
            Riff(ChunkClaiming("LIST", 0x7FFFFFF0u, "") + Chunk("fmt ", FormatBody(1, 1, 100, 16))),
            "no format chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure must come from opening the file and say so, not surface as a parse error about an
// empty one.
TEST(WavHeader, MissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(ReadWavFile("tests/engine/audio/no_such_file.wav", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine
