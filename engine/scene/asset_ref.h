// A field that names an asset by its path under the assets folder ("audio/click.wav",
// "prefabs/Enemy.prefab.json", "data/GameData.json"). The asset is loaded through the world's
// cache the first time it is read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/ref.h"
#include "engine/reflection/field_traits.h"
#include "engine/reflection/reference_resolver.h"
#include "engine/scene/assets.h"

namespace engine {

template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    explicit AssetRef(std::string path, Assets* assets = nullptr)
        : path_(std::move(path)), assets_(assets) {}
    // An asset made in code, with no file behind it.
    explicit AssetRef(std::shared_ptr<const T> asset) : loaded_(std::move(asset)), tried_(true) {}

    const std::string& Path() const { return path_; }
    // A path (or an asset) was given; says nothing about whether it loads.
    bool IsSet() const { return !path_.empty() || loaded_; }
    explicit operator bool() const { return Get() != nullptr; }

    // nullptr when unset, not bound to a cache, or the asset does not load (logged once).
    const T* Get() const { return Shared().get(); }
    std::shared_ptr<const T> Shared() const {
        if (!tried_ && assets_ && !path_.empty()) {
            tried_ = true;
            loaded_ = assets_->Load<T>(path_);
        }
        return loaded_;
    }
    // A set-up error when the asset is missing, like using an empty Ref.
    const T& operator*() const { return Checked(); }
    const T* operator->() const { return &Checked(); }

    bool operator==(const AssetRef& other) const { return path_ == other.path_; }

  private:
    const T& Checked() const {
        const T* asset = Get();
        if (!asset) {
            throw SetupError(path_.empty() ? std::string("empty asset reference")
                                           : fmt::format("asset \"{}\" is not available", path_));
        }
        return *asset;
    }

    std::string path_;
    Assets* assets_ = nullptr;
    mutable std::shared_ptr<const T> loaded_;
    mutable bool tried_ = false;
};

namespace detail {
// Checks an asset path against the resolver's asset folder ("null" and "" clear the field).
bool CheckAssetPath(std::string_view text, const ReferenceResolver* refs, std::string* path,
                    Assets** assets, std::string* error);
}  // namespace detail

template <class T>
struct FieldTraits<AssetRef<T>> {
    static constexpr bool kQuotedInLists = true;
    static std::string TypeName() { return "AssetRef<" + TypeOf<T>().name + ">"; }
    static std::string ToText(const AssetRef<T>& ref) {
        return ref.Path().empty() ? "null" : ref.Path();
    }
    static bool FromText(std::string_view text, AssetRef<T>* out, const ReferenceResolver* refs,
                         std::string* error) {
        std::string path;
        Assets* assets = nullptr;
        if (!detail::CheckAssetPath(text, refs, &path, &assets, error)) return false;
        *out = AssetRef<T>(std::move(path), assets);
        return true;
    }
    static bool FromJson(const nlohmann::json& j, AssetRef<T>* out, const ReferenceResolver* refs,
                         FieldError* error) {
        return detail::NullableFromJson<FieldTraits>(j, out, refs, error, "an asset path");
    }
};

}  // namespace engine
