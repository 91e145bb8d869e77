// The world's cache of loaded assets, keyed by their path under the assets folder: prefabs, data
// assets (JSON files of a registered struct type, {"type": "GameData", ...fields}) and any type
// with its own loader (static LoadAsset(const AssetSource&, std::vector<LoadError>*)).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/scene/load_error.h"

namespace engine {

class Assets;

// What a loader gets: the asset's path as written ("prefabs/Enemy.prefab.json"), the file, and
// the name to use in messages.
struct AssetSource {
    Assets& assets;
    std::string path;
    std::filesystem::path file;
    std::string label;
};

template <class T>
concept HasAssetLoader = requires(const AssetSource& source, std::vector<LoadError>* errors) {
    { T::LoadAsset(source, errors) } -> std::convertible_to<std::shared_ptr<T>>;
};

namespace detail {
// Fills a data asset of a registered struct type from its file; false when nothing usable came
// out (missing, not JSON, wrong "type"). Field errors are reported and the rest still loads.
bool LoadDataAsset(const TypeInfo& type, void* instance, const AssetSource& source,
                   std::vector<LoadError>* errors);
}  // namespace detail

class Assets {
  public:
    explicit Assets(std::filesystem::path assetsDir);

    const std::filesystem::path& Dir() const { return dir_; }
    // How messages name a file of the assets folder: "assets/scenes/Boot.scene.json".
    std::string Label(std::string_view path) const;
    // The file behind an asset path. Refused (with *error) for absolute paths and paths that
    // climb out of the assets folder.
    bool Resolve(std::string_view path, std::filesystem::path* file, std::string* error) const;
    // Resolve, then the file must exist.
    bool CheckExists(std::string_view path, std::string* error) const;

    // Cached: the second call returns the same object (or the same failure). Problems go to
    // *errors when given, to the log otherwise; nullptr when nothing could be loaded.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path, std::vector<LoadError>* errors = nullptr);

    // Forgets everything loaded (assets already handed out stay alive with their users).
    void Clear() { cache_.clear(); }

  private:
    struct Entry {
        std::shared_ptr<const void> asset;
        std::vector<LoadError> errors;
    };

    template <class T>
    static std::shared_ptr<const T> LoadNew(const AssetSource& source,
                                            std::vector<LoadError>* errors);

    std::filesystem::path dir_;
    std::string labelRoot_;
    std::map<std::pair<std::string, std::type_index>, Entry> cache_;
};

template <class T>
std::shared_ptr<const T> Assets::LoadNew(const AssetSource& source,
                                         std::vector<LoadError>* errors) {
    if constexpr (HasAssetLoader<T>) {
        return T::LoadAsset(source, errors);
    } else {
        auto asset = std::make_shared<T>();
        if (!detail::LoadDataAsset(TypeOf<T>(), asset.get(), source, errors)) return nullptr;
        return asset;
    }
}

template <class T>
std::shared_ptr<const T> Assets::Load(std::string_view path, std::vector<LoadError>* errors) {
    std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    auto found = cache_.find({key, std::type_index(typeid(T))});
    bool fresh = found == cache_.end();
    if (fresh) {
        Entry entry;
        std::filesystem::path file;
        std::string error;
        if (!Resolve(key, &file, &error)) {
            entry.errors.push_back({Label(key), "", "", error});
        } else {
            entry.asset = LoadNew<T>(AssetSource{*this, key, file, Label(key)}, &entry.errors);
        }
        found =
            cache_.emplace(std::make_pair(key, std::type_index(typeid(T))), std::move(entry)).first;
    }
    const Entry& entry = found->second;
    if (errors) {
        errors->insert(errors->end(), entry.errors.begin(), entry.errors.end());
    } else if (fresh) {
        // Once per asset: a broken file read again from the cache says nothing new.
        for (const LoadError& e : entry.errors) LogError("{}", e.Text());
    }
    return std::static_pointer_cast<const T>(entry.asset);
}

}  // namespace engine
