// Loads every scene, prefab and data file under an assets folder without running any game code
// and collects every problem found, so one run lists all broken references at once.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/scene/load_error.h"

namespace engine {

struct ValidationReport {
    std::vector<LoadError> errors;
    int scenes = 0;
    int prefabs = 0;
    int dataFiles = 0;
};

// Types must be registered first (the app's RegisterAllTypes).
ValidationReport ValidateAssets(const std::filesystem::path& assetsDir);

}  // namespace engine
