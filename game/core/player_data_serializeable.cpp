/*
 * Converts the five save flags to and from one class record. The kMembers table pairs each stored
 * name with its member pointer and drives both directions, so writing and reading cannot drift
 * apart. Serialize goes through ToRecord to bytes; Deserialize parses bytes and lets FromRecord
 * check the class and members. Errors travel up as a Result with the reason text.
 */
#include "game/core/player_data_serializeable.h"

#include <array>

#include "engine/nrbf/members.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

namespace game {
namespace {

using Flag = bool PlayerDataSerializeable::*;

// A flag added to the struct is saved only once it has a kMembers entry. Files written before then
// lack that member and fail to read, because FromRecord demands the exact set.
struct FlagMember {
    std::string_view name;
    Flag flag;
};

// Declaration order is the stream's member order.
constexpr std::array<FlagMember, 5> kMembers{{
    {"claimedFirstDailyReward", &PlayerDataSerializeable::claimedFirstDailyReward},
    {"usedMainMenuBefore", &PlayerDataSerializeable::usedMainMenuBefore},
    {"clickedCharacterSelection", &PlayerDataSerializeable::clickedCharacterSelection},
    {"usedWeaponSelectionBefore", &PlayerDataSerializeable::usedWeaponSelectionBefore},
    {"isFirstTimeOnHorseSelection", &PlayerDataSerializeable::isFirstTimeOnHorseSelection},
}};

}  // namespace

engine::nrbf::ClassRecord PlayerDataSerializeable::ToRecord() const {
    engine::nrbf::ClassRecord record{std::string(ClassName), std::string(LibraryName), {}};
    for (const FlagMember& m : kMembers)
        record.members.push_back({std::string(m.name), this->*m.flag});
    return record;
}

std::vector<std::uint8_t> PlayerDataSerializeable::Serialize() const {
    return engine::nrbf::Write(ToRecord());
}

engine::nrbf::Result<PlayerDataSerializeable> PlayerDataSerializeable::FromRecord(
    const engine::nrbf::ClassRecord& record) {
    using Result = engine::nrbf::Result<PlayerDataSerializeable>;
    if (record.className != ClassName) {
        return engine::nrbf::Fail<PlayerDataSerializeable>("the record is of class \"" +
                                                           record.className + "\", not \"" +
                                                           std::string(ClassName) + "\"");
    }
    std::array<std::string_view, kMembers.size()> names;
    for (size_t i = 0; i < kMembers.size(); ++i) names[i] = kMembers[i].name;
    // Values come back in the order of names, not of the stream, so index i means the same flag
    // here and in kMembers: index 1 belongs to usedMainMenuBefore.
    auto values = engine::nrbf::MatchMembers<bool>(record, names);
    if (!values) return engine::nrbf::Fail<PlayerDataSerializeable>(std::move(values.error));

    PlayerDataSerializeable data;
    for (size_t i = 0; i < kMembers.size(); ++i) data.*kMembers[i].flag = (*values.value)[i];
    return Result{data, {}};
}

engine::nrbf::Result<PlayerDataSerializeable> PlayerDataSerializeable::Deserialize(
    std::span<const std::uint8_t> bytes) {
    auto record = engine::nrbf::Read(bytes);
    if (!record) return engine::nrbf::Fail<PlayerDataSerializeable>(std::move(record.error));
    return FromRecord(*record.value);
}

}  // namespace game
