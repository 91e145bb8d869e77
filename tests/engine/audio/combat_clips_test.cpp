// The combat sounds kits play by name: each one must be there, in the shipped format, short, and
// cleanly made (loud enough, never clipping, starting and ending at rest so it does not click).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav_header.h"

namespace engine {
namespace {

// Gives 44 names without folder or extension: 12 footsteps, 6 swings, 4 hits, 4 hoofs, 3 grunts, 2
// hurts, 2 deaths and 11 single sounds. They double as test names, so keep each one unique and
// made of letters, digits and underscores.
std::vector<std::string> CombatClipNames() {
    std::vector<std::string> names;
    for (const char* surface : {"grass", "stone", "wood", "water"})
        for (int take = 1; take <= 3; ++take)
            names.push_back("footstep_" + std::string(surface) + "_" + std::to_string(take));
    for (const char* weapon : {"axe", "club", "mace", "sword", "hammer", "heavy"})
        names.push_back("swing_" + std::string(weapon));
    for (const char* target : {"flesh", "wood", "metal", "shield"})
        names.push_back("hit_" + std::string(target));
    for (int take = 1; take <= 4; ++take) names.push_back("hoof_" + std::to_string(take));
    for (int take = 1; take <= 3; ++take) names.push_back("grunt_" + std::to_string(take));
    for (int take = 1; take <= 2; ++take) {
        names.push_back("hurt_" + std::to_string(take));
        names.push_back("death_" + std::to_string(take));
    }
    for (const char* other :
         {"bow_draw", "bow_release", "arrow_flight", "arrow_impact", "horse_neigh", "horse_snort",
          "jump", "land", "splash", "equip", "unequip"})
        names.push_back(other);
    return names;
}

// The 16-bit samples of a mono PCM file whose header ParseWav accepted.
std::vector<std::int16_t> Samples(const std::filesystem::path& file, const WavInfo& info) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Counts back from the end of the file, so the data must be its last bytes. With 1000 data
    // bytes in a file of 1044, the samples start at byte 44.
    const std::size_t start = bytes.size() - static_cast<std::size_t>(info.dataBytes);
    std::vector<std::int16_t> out(static_cast<std::size_t>(info.dataBytes / 2));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Both bytes go through unsigned char because a plain char may be signed, and a negative
        // low byte would overwrite the high one. The bytes 34 FF (hex) join to FF34, which is -204
        // as a sample.
        const auto lo = static_cast<unsigned char>(bytes[start + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[start + 2 * i + 1]);
        out[i] = static_cast<std::int16_t>(lo | hi << 8);
    }
    return out;
}

class CombatClip : public ::testing::TestWithParam<std::string> {};

TEST_P(CombatClip, IsShippedShortAndCleanlyMade) {
    const std::filesystem::path file =
        std::filesystem::path(DUNMARROW_SOURCE_DIR) / "assets/audio/sfx" / (GetParam() + ".wav");
    std::string error;
    const auto info = ReadWavFile(file, error);
    // Must stop the test here, because info is dereferenced from the next line on.
    ASSERT_TRUE(info) << file << ": " << error;
    EXPECT_EQ(info->format, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050u);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_GT(info->lengthSeconds, 0.1);
    EXPECT_LE(info->lengthSeconds, 1.1) << "effects are short; only a horse's call runs long";

    // Reads the file a second time, now for its samples; the decoding relies on the mono 16-bit
    // format expected above.
    const std::vector<std::int16_t> samples = Samples(file, *info);
    // An empty vector has no front or back, so the checks below need at least one sample.
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    // Widened to int first, since -32768 has no positive twin in 16 bits. It becomes 32768 and
    // fails the clipping check below as it should.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    // The division is in whole numbers and gives 8191, so the loudest sample must reach 8192, a
    // quarter of full scale.
    EXPECT_GT(peak, 32767 / 4) << "quieter than -12 dBFS";
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_LT(std::abs(int(samples.front())), 200) << "starts on a step";
    EXPECT_LT(std::abs(int(samples.back())), 200) << "ends on a step";
}

// The clip name becomes the end of the test name, so a failure tells which file to look at.
INSTANTIATE_TEST_SUITE_P(Sfx, CombatClip, ::testing::ValuesIn(CombatClipNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine
