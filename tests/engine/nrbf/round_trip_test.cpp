/*
 * Checks that writer and reader are inverses: a record is written, read back, compared and written
 * again. The samples cover value extremes, empty and long strings and text outside ASCII. Since a
 * mistake shared by both sides would cancel out in a round trip, further tests look at the raw
 * length prefix of the library name, which starts at byte 22 after the 17-byte header, a tag and a
 * 4-byte id.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "sample_records.h"

namespace engine::nrbf::testing {
namespace {

struct RoundTripCase {
    std::string name;
    ClassRecord record;
};

class NrbfRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// The second write must give the same bytes, which shows that the reader keeps all that the
// writer's output depends on, member order included.
TEST_P(NrbfRoundTripTest, ReadGivesBackWhatWasWritten) {
    const std::vector<std::uint8_t> bytes = Write(GetParam().record);
    const auto result = Read(bytes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(*result.value, GetParam().record);
    EXPECT_EQ(Write(*result.value), bytes);
}

// With all flags true, a reader that left values at false would be caught.
ClassRecord AllTrue() {
    ClassRecord record = PlayerDataAllFalse();
    for (Member& member : record.members) member.value = true;
    return record;
}

// Takes its argument by value, so the reversal works on a copy and the caller's record keeps its
// order.
ClassRecord Reversed(ClassRecord record) {
    std::reverse(record.members.begin(), record.members.end());
    return record;
}

// Lengths count bytes, not characters: "Grüße" has five characters but takes 7 bytes in UTF-8. In
// LongStrings, 200 and 300 need a two-byte length prefix and 70000 needs three. Utf8Strings also
// puts two string members in one record.
INSTANTIATE_TEST_SUITE_P(
    Records, NrbfRoundTripTest,
    ::testing::Values(
        RoundTripCase{"PlayerDataAllFalse", PlayerDataAllFalse()},
        RoundTripCase{"PlayerDataAllTrue", AllTrue()},
        RoundTripCase{"PlayerDataReversed", Reversed(AllTrue())},
        RoundTripCase{"Mixed", MixedRecord()},
        RoundTripCase{"OtherLibrary",
                      ClassRecord{"PlayerDataSerializeable",
                                  "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
                                  "PublicKeyToken=null",
                                  {{"usedMainMenuBefore", true}}}},
        RoundTripCase{"NoMembers", ClassRecord{"Empty", "", {}}},
        RoundTripCase{"Extremes", ClassRecord{"Extremes",
                                              std::string(kDunmarrowLibrary),
                                              {{"min", std::numeric_limits<std::int32_t>::min()},
                                               {"max", std::numeric_limits<std::int32_t>::max()},
                                               {"tiny", std::numeric_limits<float>::denorm_min()},
                                               {"huge", -std::numeric_limits<double>::infinity()},
                                               {"empty", std::string()}}}},
        RoundTripCase{"Utf8Strings",
                      ClassRecord{"Grüße",
                                  std::string(kDunmarrowLibrary),
                                  {{"名前", std::string("Ærø ⚔ 𝔇")}, {"two", std::string("b")}}}},
        RoundTripCase{"LongStrings", ClassRecord{std::string(200, 'C'),
                                                 std::string(300, 'L'),
                                                 {{"text", std::string(70000, 'x')}}}}),
    [](const auto& info) { return info.param.name; });

// 200 = 0b1'1001000: low seven bits first with the continuation bit set, then the rest.
TEST(NrbfWriterTest, LongLengthsUseSevenBitGroups) {
    // 200 splits into 72 and 1, as 72 + 1 * 128 = 200; the first byte is 72 with the high bit set,
    // 0xC8.
    const std::vector<std::uint8_t> bytes = Write(ClassRecord{"C", std::string(200, 'L'), {}});
    ASSERT_GT(bytes.size(), 23u);
    EXPECT_EQ(bytes[22], 0xC8);
    EXPECT_EQ(bytes[23], 0x01);
    EXPECT_EQ(bytes[24], 'L');

    const std::vector<std::uint8_t> longer = Write(ClassRecord{"C", std::string(70000, 'L'), {}});
    // 70000 = 0x11170 -> groups 0x70, 0x22, 0x04.
    EXPECT_EQ(longer[22], 0xF0);
    // 0x22 with the continuation bit added is 0xA2. The groups add up to 112 + 34 * 128 + 4 *
    // 16384 = 70000.
    EXPECT_EQ(longer[23], 0xA2);
    EXPECT_EQ(longer[24], 0x04);
}

struct LengthBoundary {
    size_t length;
    std::vector<std::uint8_t> prefix;  // as .NET's Write7BitEncodedInt writes the count
};

// Where the prefix grows by a byte: the last length of each size and the first of the next.
class NrbfLengthBoundaryTest : public ::testing::TestWithParam<LengthBoundary> {};

// The same length is used for the library name and a string member. Only the first has its bytes
// inspected; the second is covered by reading the record back.
TEST_P(NrbfLengthBoundaryTest, PrefixHasDotNetsBytesAndTheStringReadsBack) {
    const LengthBoundary& c = GetParam();
    const std::string library(c.length, 'L');
    const ClassRecord record{"C", library, {{"text", std::string(c.length, 't')}}};
    const std::vector<std::uint8_t> bytes = Write(record);
    // Makes sure the buffer reaches past prefix and name before iterators are formed into it.
    ASSERT_GT(bytes.size(), 22 + c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()),
              c.prefix);
    EXPECT_EQ(std::string(bytes.begin() + 22 + c.prefix.size(),
                          bytes.begin() + 22 + c.prefix.size() + c.length),
              library);
    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, record);
}

// Each byte carries 7 bits, so the size changes at 128 and at 128 * 128 = 16384. The latter has
// two zero groups and then a 1, giving 80 80 01.
INSTANTIATE_TEST_SUITE_P(Lengths, NrbfLengthBoundaryTest,
                         ::testing::Values(LengthBoundary{127, {0x7F}},
                                           LengthBoundary{128, {0x80, 0x01}},
                                           LengthBoundary{16383, {0xFF, 0x7F}},
                                           LengthBoundary{16384, {0x80, 0x80, 0x01}}),
                         [](const auto& info) { return std::to_string(info.param.length); });

}  // namespace
}  // namespace engine::nrbf::testing
