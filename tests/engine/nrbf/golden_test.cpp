// The golden files were assembled by hand from the published MS-NRBF record layouts; the dumps
// below are the same bytes, field by field, so a reviewer can check them against the format
// description. All integers are little-endian; strings are LengthPrefixedString (a 7-bit varint
// byte count, then UTF-8).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "hex_dump.h"
#include "sample_records.h"

namespace engine::nrbf::testing {
namespace {

// Each string's length byte is written by hand in front of its quoted text, because the quotes
// yield only the characters: 17 hex is 23, so 17 plus "PlayerDataSerializeable" makes 24 bytes.
// The offsets in the notes are running sums of the field sizes, for example 17 + 1 + 4 + 1 + 64 =
// 87 for the class record. The constants in reader_test.cpp use the same offsets, so a change of
// layout here must be carried over there.
constexpr std::string_view kPlayerDataAllFalseDump = R"(
# offset 0: SerializationHeaderRecord
00                      # RecordTypeEnum 0 SerializedStreamHeader
01 00 00 00             # RootId 1: the object in the class record below
FF FF FF FF             # HeaderId -1: no remoting headers
01 00 00 00             # MajorVersion 1
00 00 00 00             # MinorVersion 0
# offset 17: BinaryLibrary
0C                      # RecordTypeEnum 12 BinaryLibrary
02 00 00 00             # LibraryId 2
40                      # LibraryName length 64
"Dunmarrow, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
# offset 87: ClassWithMembersAndTypes
05                      # RecordTypeEnum 5 ClassWithMembersAndTypes
01 00 00 00             # ClassInfo.ObjectId 1
17 "PlayerDataSerializeable"            # ClassInfo.Name, 23 bytes
05 00 00 00             # ClassInfo.MemberCount 5
17 "claimedFirstDailyReward"            # MemberNames[0], 23 bytes
12 "usedMainMenuBefore"                 # MemberNames[1], 18 bytes
19 "clickedCharacterSelection"          # MemberNames[2], 25 bytes
19 "usedWeaponSelectionBefore"          # MemberNames[3], 25 bytes
1B "isFirstTimeOnHorseSelection"        # MemberNames[4], 27 bytes
00 00 00 00 00          # MemberTypeInfo.BinaryTypeEnums: 0 Primitive for all five
01 01 01 01 01          # MemberTypeInfo.AdditionalInfos: PrimitiveTypeEnum 1 Boolean for all five
02 00 00 00             # LibraryId 2, the BinaryLibrary above
# offset 257: member values, untyped, in member order
00 00 00 00 00          # five Booleans, false
# offset 262: MessageEnd
0B                      # RecordTypeEnum 11 MessageEnd
)";

// Shows two rules the all-Boolean dump can't: AdditionalInfos has entries for the primitives
// alone, so five members have four bytes there, and a string sits among the raw values as a nested
// record with its own object id. That record starts at 150 + 1 + 4 + 4 + 8 = 167.
constexpr std::string_view kMixedRecordDump = R"(
# offset 0: SerializationHeaderRecord
00                      # RecordTypeEnum 0 SerializedStreamHeader
01 00 00 00             # RootId 1
FF FF FF FF             # HeaderId -1
01 00 00 00             # MajorVersion 1
00 00 00 00             # MinorVersion 0
# offset 17: BinaryLibrary
0C                      # RecordTypeEnum 12 BinaryLibrary
02 00 00 00             # LibraryId 2
40                      # LibraryName length 64
"Dunmarrow, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
# offset 87: ClassWithMembersAndTypes
05                      # RecordTypeEnum 5 ClassWithMembersAndTypes
01 00 00 00             # ClassInfo.ObjectId 1
0A "RunSummary"         # ClassInfo.Name, 10 bytes
05 00 00 00             # ClassInfo.MemberCount 5
03 "won"                # MemberNames[0]
04 "cash"               # MemberNames[1]
06 "health"             # MemberNames[2]
07 "seconds"            # MemberNames[3]
05 "title"              # MemberNames[4]
00 00 00 00             # BinaryTypeEnums 0 Primitive for won, cash, health, seconds
01                      # BinaryTypeEnums 1 String for title
01 08 0B 06             # AdditionalInfos, primitives only: Boolean 1, Int32 8, Single 11, Double 6
02 00 00 00             # LibraryId 2
# offset 150: member values in member order
01                      # won: true
DC 05 00 00             # cash: Int32 1500 = 0x000005DC
00 00 40 3F             # health: Single 0.75 = 0x3F400000
00 00 00 00 00 60 57 40 # seconds: Double 93.5 = 0x4057600000000000
06                      # title: RecordTypeEnum 6 BinaryObjectString
03 00 00 00             #   ObjectId 3, the next id after the root (1) and the library (2)
09 "Dunmarrow"          #   Value, 9 bytes
# offset 182: MessageEnd
0B                      # RecordTypeEnum 11 MessageEnd
)";

// The open check is a non-fatal EXPECT because gtest's ASSERT macros need a function returning
// void. A missing file therefore records a failure and gives back an empty vector.
std::vector<std::uint8_t> ReadGoldenFile(const std::string& name) {
    const std::string path =
        std::string(DUNMARROW_SOURCE_DIR) + "/tests/engine/nrbf/golden/" + name;
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    // istreambuf_iterator takes raw characters, whitespace included, and the binary flag stops
    // newline translation, so bytes such as 0A arrive unchanged.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Holds one record in three forms, the file on disk, the annotated dump and the in-memory value,
// which the tests below compare in pairs.
struct GoldenCase {
    std::string file;
    std::string_view dump;
    ClassRecord record;
    // Last offset plus the one-byte MessageEnd: 262 + 1 = 263 and 182 + 1 = 183.
    std::size_t size;  // from the offsets in the dump
};

class NrbfGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// The size is checked on its own so that a slip in the dump's offset notes shows up even when dump
// and file agree.
TEST_P(NrbfGoldenTest, DumpMatchesGoldenFile) {
    const std::vector<std::uint8_t> dump = ParseHexDump(GetParam().dump);
    EXPECT_EQ(dump.size(), GetParam().size);
    EXPECT_EQ(dump, ReadGoldenFile(GetParam().file));
}

// Compares with the dump rather than the file, so a missing or stale file can't affect the verdict
// on the writer.
TEST_P(NrbfGoldenTest, WriteProducesGoldenBytes) {
    EXPECT_EQ(Write(GetParam().record), ParseHexDump(GetParam().dump));
}

// The ASSERT has to come before the dereference, since a failed read has an error and no record to
// compare.
TEST_P(NrbfGoldenTest, ReadGivesBackTheRecord) {
    const auto result = Read(ReadGoldenFile(GetParam().file));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(*result.value, GetParam().record);
}

// gtest allows only letters, digits and underscores in parameter names, so the lambda cuts the
// file name at its first dot: "mixed_record.bin" becomes "mixed_record".
INSTANTIATE_TEST_SUITE_P(
    Golden, NrbfGoldenTest,
    ::testing::Values(GoldenCase{"player_data_all_false.bin", kPlayerDataAllFalseDump,
                                 PlayerDataAllFalse(), 263},
                      GoldenCase{"mixed_record.bin", kMixedRecordDump, MixedRecord(), 183}),
    [](const auto& info) { return info.param.file.substr(0, info.param.file.find('.')); });

}  // namespace
}  // namespace engine::nrbf::testing
