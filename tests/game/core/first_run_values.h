// The preference values the boot scene writes on a first start, for checking a whole store.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/preference_store.h"

namespace game::testing {

using PrefsMap = std::map<std::string, engine::PreferenceValue>;

PrefsMap FirstRunValues(int cash);

// Every row of a prefs.sqlite3 file.
PrefsMap ReadPrefsFile(const std::filesystem::path& file);

}  // namespace game::testing
