/*
 * Tests how a decoded record is matched against the members a caller expects, by name and type,
 * and how a single member is looked up. The success cases check that results come back in the
 * order of the caller's list, not the record's. The mismatch cases each alter the all-false sample
 * in one way and look for the matching text in the error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/nrbf/members.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "sample_records.h"

namespace engine::nrbf::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order here fixes the order of the flags that MatchMembers returns for this list.
constexpr std::array<std::string_view, 5> kPlayerDataNames = {
    "claimedFirstDailyReward", "usedMainMenuBefore", "clickedCharacterSelection",
    "usedWeaponSelectionBefore", "isFirstTimeOnHorseSelection"};

// The record passes through Write and Read first, so the match runs on decoded data. Its library
// name differs from the sample's, which must not matter to the match.
TEST(NrbfMembersTest, MatchesByNameInAnyOrder) {
    const ClassRecord shuffled{"PlayerDataSerializeable",
                               "SomeOtherAssembly",
                               {{"usedWeaponSelectionBefore", true},
                                {"isFirstTimeOnHorseSelection", false},
                                {"claimedFirstDailyReward", true},
                                {"clickedCharacterSelection", false},
                                {"usedMainMenuBefore", false}}};
    const auto read = Read(Write(shuffled));
    ASSERT_TRUE(read) << read.error;

    const auto flags = MatchMembers<bool>(*read.value, kPlayerDataNames);
    ASSERT_TRUE(flags) << flags.error;
    // In kPlayerDataNames order: only claimedFirstDailyReward and usedWeaponSelectionBefore, the
    // first and fourth names, were set to true.
    EXPECT_THAT(*flags.value, ElementsAre(true, false, false, true, false));
}

TEST(NrbfMembersTest, MatchesMixedTypes) {
    const std::array<MemberSpec, 3> expected = {MemberSpec{"title", MemberType::String},
                                                MemberSpec{"won", MemberType::Boolean},
                                                MemberSpec{"seconds", MemberType::Double}};
    ClassRecord record = MixedRecord();
    // Drops cash and health, indexes 1 and 2, because a member missing from the expected list is
    // itself an error.
    record.members.erase(record.members.begin() + 1, record.members.begin() + 3);

    const auto values = MatchMembers(record, expected);
    ASSERT_TRUE(values) << values.error;
    EXPECT_THAT(*values.value,
                ElementsAre(Value{std::string("Dunmarrow")}, Value{true}, Value{93.5}));
}

struct MismatchCase {
    std::string name;
    ClassRecord record;
    // A substring of the expected error, so a case may leave out the class and member name.
    std::string reason;
};

class NrbfMemberMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(NrbfMemberMismatchTest, Fails) {
    const auto flags = MatchMembers<bool>(GetParam().record, kPlayerDataNames);
    ASSERT_FALSE(flags);
    EXPECT_THAT(flags.error, HasSubstr(GetParam().reason));
}

// The sample is built afresh on each call, so altering it can't leak into another case. The index
// must be below 5, as nothing checks it.
ClassRecord WithMember(std::size_t index, Value value) {
    ClassRecord record = PlayerDataAllFalse();
    record.members[index].value = std::move(value);
    return record;
}

ClassRecord Without(std::size_t index) {
    ClassRecord record = PlayerDataAllFalse();
    record.members.erase(record.members.begin() + static_cast<std::ptrdiff_t>(index));
    return record;
}

ClassRecord WithExtra() {
    ClassRecord record = PlayerDataAllFalse();
    record.members.push_back({"cheatsEnabled", true});
    return record;
}

// The first three cases show that values aren't converted: an Int32 1 and the string "true" are
// refused where a Boolean is expected.
INSTANTIATE_TEST_SUITE_P(
    Records, NrbfMemberMismatchTest,
    ::testing::Values(
        MismatchCase{"Int32Flag", WithMember(1, std::int32_t{1}),
                     "PlayerDataSerializeable.usedMainMenuBefore is Int32, expected Boolean"},
        MismatchCase{"SingleFlag", WithMember(4, 1.0f), "is Single, expected Boolean"},
        MismatchCase{"StringFlag", WithMember(0, std::string("true")),
                     "is String, expected Boolean"},
        MismatchCase{"Missing", Without(2), "has no member 'clickedCharacterSelection'"},
        MismatchCase{"Extra", WithExtra(), "unexpected member 'cheatsEnabled'"}),
    [](const auto& info) { return info.param.name; });

// Lookup is case-sensitive, and a name that isn't found gives a null pointer, hence the ASSERT
// before the dereference.
TEST(NrbfMembersTest, FindMemberByName) {
    const ClassRecord record = MixedRecord();
    const Member* cash = FindMember(record, "cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->value, Value{std::int32_t{1500}});
    EXPECT_EQ(FindMember(record, "Cash"), nullptr);
}

}  // namespace
}  // namespace engine::nrbf::testing
