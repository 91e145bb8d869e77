/*
 * Checks that PlayerDataSerializeable converts exactly to and from its binary record form. Golden
 * files pin the bytes in both directions, while the other tests edit an engine::nrbf::ClassRecord
 * from ToRecord and feed it back, either as bytes through Write and Deserialize or directly
 * through FromRecord. Reordered members and another library name must be accepted; a changed
 * class, member type or member set must be refused with an error.
 */
#include "game/core/player_data_serializeable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nrbf/writer.h"

namespace game {
namespace {

// A file that cannot be opened records a failure but does not stop the test; the caller then gets
// an empty vector.
std::vector<std::uint8_t> ReadGolden(const std::string& relative) {
    std::ifstream in(std::string(DUNMARROW_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PlayerDataSerializeable Mixed() {
    PlayerDataSerializeable data;
    data.claimedFirstDailyReward = true;
    data.clickedCharacterSelection = true;
    data.isFirstTimeOnHorseSelection = true;
    return data;
}

// player_data_mixed.bin is player_data_all_false.bin with the value bytes of members 0, 2 and 4
// (offsets 257, 259 and 261) set to 01; every other byte of the layout is the same.
struct GoldenCase {
    const char* file;
    PlayerDataSerializeable data;
};

TEST(PlayerDataSerializeableTest, MatchesGoldenBytesBothWays) {
    const GoldenCase cases[] = {
        {"tests/engine/nrbf/golden/player_data_all_false.bin", {}},
        {"tests/game/core/golden/player_data_mixed.bin", Mixed()},
    };
    for (const GoldenCase& c : cases) {
        // Names the golden file in a failure, since both cases run through the same checks.
        SCOPED_TRACE(c.file);
        const auto golden = ReadGolden(c.file);
        EXPECT_EQ(c.data.Serialize(), golden);
        auto read = PlayerDataSerializeable::Deserialize(golden);
        // Fatal on purpose: the next line dereferences read.value, which needs a successful read.
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(*read.value, c.data);
    }
}

TEST(PlayerDataSerializeableTest, AcceptsAnyMemberOrderAndLibraryName) {
    auto record = Mixed().ToRecord();
    std::swap(record.members[0], record.members[4]);
    record.libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    auto read = PlayerDataSerializeable::Deserialize(engine::nrbf::Write(record));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, Mixed());
}

TEST(PlayerDataSerializeableTest, RejectsRecordsOfAnotherShape) {
    struct Case {
        const char* what;
        // Edits a valid record in place, so each case differs from an accepted one in a single
        // respect.
        void (*change)(engine::nrbf::ClassRecord&);
        const char* reason;
    };
    const Case cases[] = {
        {"other class", [](auto& r) { r.className = "RunSummary"; }, "RunSummary"},
        {"Int32 member", [](auto& r) { r.members[1].value = std::int32_t{1}; },
         "usedMainMenuBefore"},
        {"missing member", [](auto& r) { r.members.pop_back(); }, "isFirstTimeOnHorseSelection"},
        {"extra member",
         [](auto& r) {
             r.members.push_back({"cheat", true});
         },
         "cheat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record per case keeps one case's change from leaking into the next.
        auto record = PlayerDataSerializeable{}.ToRecord();
        c.change(record);
        auto read = PlayerDataSerializeable::FromRecord(record);
        EXPECT_FALSE(read);
        // The error has to name the culprit: after pop_back, for instance, it must contain the
        // name of the dropped last member.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace game
