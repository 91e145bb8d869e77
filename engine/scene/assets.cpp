/*
 * Maps asset paths to files under one folder and fills struct assets from JSON by reflection.
 * Assets::Load gets its file from Resolve; a type without its own loader then goes through
 * LoadDataAsset, which sets the fields one at a time. A field naming another asset comes back
 * through CheckAssetPath, which gets the same cache from DataResolver and checks only that the
 * file exists. The named asset loads when first read, so two data files may name each other
 * without endless recursion.
 */
#include "engine/scene/assets.h"

#include <fmt/format.h>

#include "engine/reflection/reference_resolver.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/json_file.h"

namespace engine {

namespace {

// Data assets may name other assets but no scene objects.
class DataResolver : public ReferenceResolver {
  public:
    explicit DataResolver(Assets& assets) : assets_(assets) {}
    Object* FindObject(std::string_view path, std::string* error) const override {
        *error = fmt::format("data files cannot reference scene objects (\"{}\")", path);
        return nullptr;
    }
    Assets* GetAssets() const override { return &assets_; }

  private:
    Assets& assets_;
};

}  // namespace

Assets::Assets(std::filesystem::path assetsDir) : dir_(std::move(assetsDir)) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir_, ec).lexically_normal();
    // "game/assets/" keeps its trailing slash when normalized and so has an empty filename.
    // Dropping the slash still gives the label "assets".
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    labelRoot_ = absolute.filename().string();
    // A filesystem root has no filename, and a failed absolute() gives an empty path; both fall
    // back to the folder as given.
    if (labelRoot_.empty()) labelRoot_ = dir_.string();
}

std::string Assets::Label(std::string_view path) const {
    return labelRoot_ + "/" + std::string(path);
}

bool Assets::Resolve(std::string_view path, std::filesystem::path* file, std::string* error) const {
    std::filesystem::path p(path);
    if (path.empty()) {
        *error = "empty asset path";
        return false;
    }
    if (p.is_absolute()) {
        *error = fmt::format("\"{}\": asset paths are relative to the assets folder", path);
        return false;
    }
    // Normalizing a relative path leaves any remaining ".." at the front: "a/../b" becomes "b",
    // but "a/../../b" becomes "../b". Testing the first component is therefore enough.
    std::filesystem::path normal = p.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") {
        *error = fmt::format("\"{}\" leaves the assets folder", path);
        return false;
    }
    *file = dir_ / normal;
    return true;
}

bool Assets::CheckExists(std::string_view path, std::string* error) const {
    std::filesystem::path file;
    if (!Resolve(path, &file, error)) return false;
    std::error_code ec;
    // A folder is refused too, and a filesystem error counts as missing because the error_code
    // form does not throw.
    if (!std::filesystem::is_regular_file(file, ec)) {
        *error = fmt::format("no asset \"{}\" (looked for {})", path, Label(path));
        return false;
    }
    return true;
}

namespace detail {

// Every check that returns false comes before the first field is set, so a refused file leaves the
// instance untouched. Fields the file does not mention keep the values they had.
bool LoadDataAsset(const TypeInfo& type, void* instance, const AssetSource& source,
                   std::vector<LoadError>* errors) {
    Json json;
    if (!ReadJsonFile(source.file, source.label, &json, errors)) return false;
    auto fail = [&](std::string message) {
        errors->push_back({source.label, "", "", std::move(message)});
        return false;
    };
    if (type.kind != TypeKind::Struct) {
        return fail(fmt::format("{} is not a registered data type", type.name));
    }
    if (!json.is_object()) return fail(fmt::format("expected an object, got {}", JsonKind(json)));
    auto declared = json.find("type");
    if (declared == json.end() || !declared->is_string()) {
        return fail(fmt::format("needs \"type\": \"{}\"", type.name));
    }
    if (declared->get<std::string>() != type.name) {
        return fail(
            fmt::format("holds a {}, expected a {}", declared->get<std::string>(), type.name));
    }
    DataResolver resolver(source.assets);
    for (const auto& [key, value] : json.items()) {
        // Already checked above; without this skip it would be looked up as a field.
        if (key == "type") continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            errors->push_back({source.label, "", type.name + "." + key, "unknown field"});
            continue;
        }
        FieldError fieldError;
        if (!field->SetJson(instance, value, &resolver, &fieldError)) {
            errors->push_back(
                {source.label, "", type.name + "." + key + fieldError.path, fieldError.message});
        }
    }
    return true;
}

bool CheckAssetPath(std::string_view text, const ReferenceResolver* refs, std::string* path,
                    Assets** assets, std::string* error) {
    std::string_view t = text::Trim(text);
    *assets = nullptr;
    path->clear();
    if (t.empty() || t == "null") return true;
    Assets* cache = refs ? refs->GetAssets() : nullptr;
    // With no resolver or no cache the path is accepted unchecked, and the resulting reference
    // stays unbound. The path is stored normalized because AssetRef compares path text:
    // "audio/./click.wav" must equal "audio/click.wav".
    if (cache && !cache->CheckExists(t, error)) return false;
    *path = std::filesystem::path(t).lexically_normal().generic_string();
    *assets = cache;
    return true;
}

}  // namespace detail

}  // namespace engine
