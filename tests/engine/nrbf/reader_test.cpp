/*
 * Feeds the reader damaged streams and checks that it refuses them with an error that begins with
 * a byte position. Most inputs start as the writer's output for a sample record, which is then
 * patched at a fixed offset, cut short or extended; the rest are noise. The offsets below hold
 * only while the sample records and the writer's layout stay as they are, so a renamed member or
 * library moves them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "sample_records.h"

namespace engine::nrbf::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Offsets into Write(PlayerDataAllFalse()); see the dump in golden_test.cpp.
constexpr std::size_t kMajorVersion = 9;
// The header is one tag byte and four 4-byte integers: 1 + 16 = 17.
constexpr std::size_t kLibraryRecord = 17;
// Skips the record's tag and its 4-byte library id: 17 + 1 + 4 = 22.
constexpr std::size_t kLibraryNameLength = 22;
constexpr std::size_t kClassRecord = 87;
constexpr std::size_t kObjectId = 88;
// Points at the length byte of the name; the text itself starts at 93.
constexpr std::size_t kClassName = 92;
// Past the length byte and 23 characters: 92 + 1 + 23 = 116.
constexpr std::size_t kMemberCount = 116;
// The 4-byte count and five length-prefixed names come before it: 116 + 4 + 24 + 19 + 26 + 26 + 28
// = 243. The two type tables that follow have five bytes each, one for each member.
constexpr std::size_t kBinaryTypes = 243;
constexpr std::size_t kPrimitiveTypes = 248;
constexpr std::size_t kClassLibraryId = 253;
constexpr std::size_t kValues = 257;
constexpr std::size_t kMessageEnd = 262;

// Offsets into Write(MixedRecord()).
constexpr std::size_t kStringRecord = 167;
// Follows the string record's tag byte. The id is four bytes, and a patch of the lowest one is
// enough to change 3 to 1 or 0.
constexpr std::size_t kStringId = 168;

// Describes one overwrite of a valid stream. The bytes replace what is there and insert nothing,
// so later fields keep their offsets and the rest of the stream stays well formed.
struct Patch {
    std::string name;
    bool mixed;  // patch MixedRecord() instead of PlayerDataAllFalse()
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

class NrbfRejectTest : public ::testing::TestWithParam<Patch> {};

TEST_P(NrbfRejectTest, RejectsWithReason) {
    const Patch& patch = GetParam();
    std::vector<std::uint8_t> bytes = Write(patch.mixed ? MixedRecord() : PlayerDataAllFalse());
    // Keeps the copy below from running past the buffer if a sample shrinks and an offset goes
    // stale.
    ASSERT_LE(patch.offset + patch.bytes.size(), bytes.size());
    std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.offset);

    const auto result = Read(bytes);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.error, HasSubstr(patch.reason));
    // Checked apart from the reason because a HasSubstr match alone would accept an error without
    // its position.
    EXPECT_THAT(result.error, StartsWith("byte "));
}

// Integers are little-endian, so a one-byte patch changes the low byte: 02 over major version 1
// reads as 2. The two length cases sit on either side of the limit. FF FF FF FF 07 carries 4 * 7 +
// 3 = 31 set bits, which is 2147483647 and decodes but exceeds the data, while a last byte of 0F
// adds a 32nd bit. In the UTF-8 case C3 announces a continuation byte and 28 isn't one.
INSTANTIATE_TEST_SUITE_P(
    Patched, NrbfRejectTest,
    ::testing::Values(
        Patch{"NotAHeader", false, 0, {0x05}, "expected a SerializationHeader record"},
        Patch{"OtherVersion", false, kMajorVersion, {0x02}, "unsupported format version 2.0"},
        Patch{"NoLibrary", false, kLibraryRecord, {0x05}, "expected a BinaryLibrary record"},
        Patch{"LibraryLengthOver31Bits",
              false,
              kLibraryNameLength,
              {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
              "does not fit in 31 bits"},
        Patch{"LibraryLengthBeyondData",
              false,
              kLibraryNameLength,
              {0xFF, 0xFF, 0xFF, 0xFF, 0x07},
              "claims 2147483647 bytes"},
        Patch{"ClassWithMembersOnly",
              false,
              kClassRecord,
              {0x03},
              "expected a ClassWithMembersAndTypes record"},
        Patch{"SystemClass",
              false,
              kClassRecord,
              {0x04},
              "expected a ClassWithMembersAndTypes record"},
        Patch{"ObjectIsNotRoot", false, kObjectId, {0x07}, "object id 7 is not the root id 1"},
        Patch{"ClassNameNotUtf8", false, kClassName + 1, {0xC3, 0x28}, "not valid UTF-8"},
        Patch{"MemberCountHuge",
              false,
              kMemberCount,
              {0xFF, 0xFF, 0xFF, 0x7F},
              "member count 2147483647 does not fit"},
        Patch{"MemberCountNegative",
              false,
              kMemberCount,
              {0xFF, 0xFF, 0xFF, 0xFF},
              "member count -1 does not fit"},
        Patch{"ObjectMember",
              false,
              kBinaryTypes + 2,
              {0x02},
              "member 'clickedCharacterSelection' has binary type 2"},
        Patch{"ArrayMember", false, kBinaryTypes, {0x07}, "has binary type 7"},
        Patch{"Int64Member",
              false,
              kPrimitiveTypes + 1,
              {0x09},
              "member 'usedMainMenuBefore' has primitive type 9"},
        Patch{"DecimalMember", false, kPrimitiveTypes, {0x05}, "has primitive type 5"},
        Patch{"NullMember", false, kPrimitiveTypes, {0x11}, "has primitive type 17"},
        Patch{"OtherLibrary",
              false,
              kClassLibraryId,
              {0x03},
              "class refers to library 3, the stream has 2"},
        Patch{"BooleanNotZeroOrOne",
              false,
              kValues + 4,
              {0x02},
              "member 'isFirstTimeOnHorseSelection' is 2, not 0 or 1"},
        Patch{"NoMessageEnd", false, kMessageEnd, {0x0A}, "expected a MessageEnd record"},
        Patch{"StringAsReference",
              true,
              kStringRecord,
              {0x09},
              "expected a BinaryObjectString record"},
        Patch{"StringReusesRootId", true, kStringId, {0x01}, "string id 1 is already in use"},
        Patch{"StringIdNotPositive", true, kStringId, {0x00}, "string id 0 is not positive"}),
    [](const auto& info) { return info.param.name; });

// Tries each proper prefix, from the empty one to the stream without its last byte, so the end of
// data falls inside each field at least once.
TEST(NrbfReaderTest, RejectsEveryTruncation) {
    for (const ClassRecord& record : {PlayerDataAllFalse(), MixedRecord()}) {
        const std::vector<std::uint8_t> bytes = Write(record);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            // The span is a view of the first bytes, so the buffer isn't copied for each length.
            const auto result = Read(std::span(bytes).first(length));
            EXPECT_FALSE(result) << record.className << " cut to " << length << " bytes";
            EXPECT_THAT(result.error, StartsWith("byte ")) << "cut to " << length;
        }
    }
}

// The first extra byte is itself a MessageEnd tag, which shows that a second end record isn't
// accepted either. The stream proper is 263 bytes long, so the error names offset 263.
TEST(NrbfReaderTest, RejectsTrailingData) {
    std::vector<std::uint8_t> bytes = Write(PlayerDataAllFalse());
    bytes.push_back(0x0B);
    bytes.push_back(0x00);
    const auto result = Read(bytes);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error, "byte 263: 2 bytes of trailing data after MessageEnd");
}

// The writer accepts the repeated name, so the test can use it to build the input; the check
// belongs to the reader.
TEST(NrbfReaderTest, RejectsDuplicateMemberNames) {
    const ClassRecord record{"Twice", "Lib", {{"flag", true}, {"flag", false}}};
    const auto result = Read(Write(record));
    ASSERT_FALSE(result);
    EXPECT_THAT(result.error, HasSubstr("member 'flag' appears twice"));
}

TEST(NrbfReaderTest, RejectsGarbage) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'G', 'a', 'm', 'e', 'S', 't', 'a', 't', 'e'},
        std::vector<std::uint8_t>(300, 0x00),
        std::vector<std::uint8_t>(300, 0xFF),
    };
    const std::vector<std::uint8_t> golden = Write(PlayerDataAllFalse());
    // Reversed, the stream begins with the MessageEnd tag 0B instead of a header.
    inputs.emplace_back(golden.rbegin(), golden.rend());
    for (int i = 0; i < 200; ++i) {
        std::vector<std::uint8_t> noise(golden.size());
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        inputs.push_back(std::move(noise));
    }
    // A valid header in front of noise gets further into the reader.
    for (int i = 0; i < 200; ++i) {
        // Copies the 17 header bytes, stopping right before the library record.
        std::vector<std::uint8_t> noise(golden.begin(), golden.begin() + kLibraryRecord);
        for (int k = 0; k < 100; ++k) noise.push_back(static_cast<std::uint8_t>(random()));
        inputs.push_back(std::move(noise));
    }
    for (const auto& input : inputs) {
        const auto result = Read(input);
        // Non-fatal checks let the loop go on and report other inputs that fail.
        EXPECT_FALSE(result);
        EXPECT_THAT(result.error, StartsWith("byte "));
    }
}

}  // namespace
}  // namespace engine::nrbf::testing
