// The save record: one-time flags of the player's first steps through the menus. Its class and
// member names are the save file's format (one MS-NRBF class record of five Booleans).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/record.h"

namespace game {

struct PlayerDataSerializeable {
    static constexpr std::string_view ClassName = "PlayerDataSerializeable";
    static constexpr std::string_view LibraryName =
        "Dunmarrow, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    bool claimedFirstDailyReward = false;
    bool usedMainMenuBefore = false;
    bool clickedCharacterSelection = false;
    bool usedWeaponSelectionBefore = false;
    bool isFirstTimeOnHorseSelection = false;

    bool operator==(const PlayerDataSerializeable&) const = default;

    engine::nrbf::ClassRecord ToRecord() const;
    std::vector<std::uint8_t> Serialize() const;

    // Fails (with the reason) on another class, a missing, extra or non-Boolean member. Any
    // library name and member order are accepted.
    static engine::nrbf::Result<PlayerDataSerializeable> FromRecord(
        const engine::nrbf::ClassRecord& record);
    static engine::nrbf::Result<PlayerDataSerializeable> Deserialize(
        std::span<const std::uint8_t> bytes);
};

}  // namespace game
