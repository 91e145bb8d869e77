/*
 * Supplies the two sides of a comparison of preference stores: the values expected after a first
 * start, and the rows really found in an SQLite file, both as the same kind of map.
 */
#include "first_run_values.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace game::testing {

// Cash is a parameter so that callers can state the amount they expect.
PrefsMap FirstRunValues(int cash) {
    PrefsMap values{
        {"FirstRunVarkel", 3},
        {"IsGDPRSet", 0},
        {"Sound", 3},
        {"AmbientColor", 3},
        {"Quality", 0},
        {"Language", 4},
        {"TotalEnemyKilled", 0},
        {"PlayerName", std::string("Varkel")},
        {"IsPlayerNameSet", 3},
        {"LevelsOfStory_One", 1},
        {"LevelsOfStory_Two", 1},
        {"Mode", 1},
        {"LevelUp", 0},
        {"Experience", 0},
        {"GrenadeCount", 3},
        {"HealthKitCount", 3},
        {"UnlockCharacter0", 3},
        {"CurrentlySelectedCharacter", 0},
        {"UnlockHorse0", 3},
        {"CurrentlySelectedHorse", 0},
        {"Sensitivity", 1.5f},
        {"FAR", 250},
        {"Energy", 10},
        {"AutoFireMode", 0},
        {"Cash", cash},
        {"Next", 0},
    };
    // Six kinds add two keys each: "Axe" gives UnlockAxe0 = 3 and CurrentlySelectedAxe = 0.
    for (const char* kind : {"Axe", "Club", "Mace", "Sword", "Hammer", "Bow"}) {
        values[std::string("Unlock") + kind + "0"] = 3;
        values[std::string("CurrentlySelected") + kind] = 0;
    }
    return values;
}

PrefsMap ReadPrefsFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Read-only, so a missing file is an error and is not created.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
    PrefsMap values;
    // If the query cannot be prepared, rows stays null and the map comes back empty.
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        // SQLite's text is valid only until the next step, so it is copied.
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        if (type == "int") {
            values[key] = sqlite3_column_int(rows, 2);
        } else if (type == "float") {
            values[key] = static_cast<float>(sqlite3_column_double(rows, 2));
        } else {
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
}

}  // namespace game::testing
