/*
 * Supplies the records that several tests share as input and expected value. Each call builds a
 * new one, so a test may alter its copy freely.
 */
#pragma once

#include <string_view>

#include "engine/nrbf/record.h"

namespace engine::nrbf::testing {

inline constexpr std::string_view kDunmarrowLibrary =
    "Dunmarrow, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Member order and name lengths fix the byte offsets that the golden dump and the reader tests
// rely on.
inline ClassRecord PlayerDataAllFalse() {
    return ClassRecord{"PlayerDataSerializeable",
                       std::string(kDunmarrowLibrary),
                       {{"claimedFirstDailyReward", false},
                        {"usedMainMenuBefore", false},
                        {"clickedCharacterSelection", false},
                        {"usedWeaponSelectionBefore", false},
                        {"isFirstTimeOnHorseSelection", false}}};
}

// One member of every supported type.
inline ClassRecord MixedRecord() {
    // The literal picks the stored type: 0.75f is a Single, 93.5 a Double. Both are exact in
    // binary.
    return ClassRecord{"RunSummary",
                       std::string(kDunmarrowLibrary),
                       {{"won", true},
                        {"cash", std::int32_t{1500}},
                        {"health", 0.75f},
                        {"seconds", 93.5},
                        {"title", std::string("Dunmarrow")}}};
}

}  // namespace engine::nrbf::testing
