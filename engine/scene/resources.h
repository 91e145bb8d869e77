// Assets addressed the way game code names its bundled resources: "LanguageDB/LanguageDatabase"
// is assets/resources/LanguageDB/LanguageDatabase.json for data types (any extension for types
// with their own loader). Loaded through the world's asset cache.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace engine {

class Resources {
  public:
    // The asset path under assets/ that a resource name stands for ("resources/X.json"), or
    // empty with *error when there is no such resource or the name leaves the folder.
    static std::string PathOf(const Assets& assets, std::string_view name, bool dataFile,
                              std::string* error);

    // nullptr when missing or broken (logged).
    template <class T>
    static std::shared_ptr<const T> Load(Assets& assets, std::string_view name) {
        std::string error;
        std::string path = PathOf(assets, name, !HasAssetLoader<T>, &error);
        if (path.empty()) {
            LogError("Resources.Load: {}", error);
            return nullptr;
        }
        return assets.Load<T>(path);
    }
    template <class T>
    static std::shared_ptr<const T> Load(World& world, std::string_view name) {
        return Load<T>(world.GetAssets(), name);
    }
};

}  // namespace engine
