/*
 * Builds scenes and prefabs in a private world, destroys them again and gathers the problems in
 * one report. ValidateAssets makes three passes over sorted file lists: scenes, prefabs, then the
 * JSON under data and resources, which CheckDataFile compares with the type registry. Readers and
 * builders append to the report's error list through a pointer, so one bad file does not stop the
 * run. Errors with equal text are merged at the end.
 */
#include "engine/scene/validator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"

namespace engine {

namespace {

// The size test must come first: the sizes are unsigned, so a text shorter than the suffix would
// make the subtraction wrap around.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Asset paths of the files below `folder` whose names end with `suffix`, sorted.
std::vector<std::string> FilesEndingWith(const std::filesystem::path& assetsDir,
                                         const std::string& folder, std::string_view suffix) {
    std::vector<std::string> found;
    std::error_code ec;
    std::filesystem::path root = folder.empty() ? assetsDir : assetsDir / folder;
    // The error_code overloads do not throw on filesystem errors, so a missing folder simply gives
    // an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to assetsDir rather than to the searched folder, so the result keeps its prefix
        // and forward slashes, as in "scenes/menu.scene.json".
        std::string rel = std::filesystem::relative(it->path(), assetsDir, ec).generic_string();
        if (EndsWith(rel, suffix)) found.push_back(rel);
    }
    // Directory iteration has no specified order; sorting keeps the report's order the same from
    // run to run.
    std::sort(found.begin(), found.end());
    return found;
}

void DestroyBuilt(World& world, const SceneBuilder& builder) {
    for (const auto& root : builder.Roots()) {
        // A root whose handle gives null is skipped, as there is nothing left to destroy.
        if (Object* object = root.object.Get()) world.DestroyImmediate(*object);
    }
}

// Data files cannot be built without their C++ type, so their names are checked: a registered
// data type and fields it has.
void CheckDataFile(Assets& assets, const std::string& path, ValidationReport* report) {
    std::filesystem::path file;
    std::string error;
    assets.Resolve(path, &file, &error);
    Json json;
    LoadError readError;
    std::string label = assets.Label(path);
    if (!ReadJsonFile(file, label, &json, &readError)) {
        report->errors.push_back(readError);
        return;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        return;  // plain JSON (settings, tables) read by code that knows its shape
    }
    std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || type->kind != TypeKind::Struct) {
        report->errors.push_back(
            {label, "", "type", fmt::format("\"{}\" is not a registered data type", typeName)});
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // "type" is the tag that selected the TypeInfo, not a field of it, so it is exempt from
        // the lookup.
        if (key != "type" && !type->FindField(key)) {
            report->errors.push_back({label, "", typeName + "." + key, "unknown field"});
        }
    }
}

}  // namespace

ValidationReport ValidateAssets(const std::filesystem::path& assetsDir) {
    ValidationReport report;
    WorldOptions options;
    options.assetsDir = assetsDir;
    World world(std::move(options));
    InstallSceneModule(world);
    Assets& assets = world.GetAssets();

    for (const std::string& path : FilesEndingWith(assetsDir, "scenes", ".scene.json")) {
        // Counted before any check, so the total includes scenes that fail to load.
        ++report.scenes;
        std::string fileName = std::filesystem::path(path).filename().string();
        // The list holds only names ending in the suffix, so the subtraction cannot wrap;
        // "menu.scene.json" becomes "menu".
        std::string name =
            fileName.substr(0, fileName.size() - std::string_view(".scene.json").size());
        if (std::filesystem::path(path).parent_path() != "scenes") {
            report.errors.push_back({assets.Label(path), "", "",
                                     "scenes live directly in scenes/; this one cannot be loaded"});
            continue;
        }
        Json json;
        if (!SceneManager::ReadScene(assets, name, &json, &report.errors)) continue;
        SceneBuilder builder(world, assets, assets.Label(path), &report.errors);
        builder.QueueObjects(json["objects"], nullptr);
        builder.Finish();
        // Each scene is removed before the next is built, so the shared world does not fill up
        // with their objects.
        DestroyBuilt(world, builder);
    }
    for (const std::string& path : FilesEndingWith(assetsDir, "", ".prefab.json")) {
        ++report.prefabs;
        std::shared_ptr<const Prefab> prefab = assets.Load<Prefab>(path, &report.errors);
        if (!prefab) continue;
        SceneBuilder builder(world, assets, prefab->Label(), &report.errors, {prefab->Path()});
        builder.QueueObject(prefab->Root(), nullptr);
        builder.Finish();
        DestroyBuilt(world, builder);
    }
    for (const char* folder : {"data", "resources"}) {
        for (const std::string& path : FilesEndingWith(assetsDir, folder, ".json")) {
            ++report.dataFiles;
            CheckDataFile(assets, path, &report);
        }
    }
    // A prefab's load problems are reported by every scene using it; once is enough.
    std::vector<LoadError> unique;
    // Keeps the first of each group of equal texts, so the order in which problems were found
    // survives.
    for (const LoadError& e : report.errors) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [&](const LoadError& u) { return u.Text() == e.Text(); });
        if (!seen) unique.push_back(e);
    }
    report.errors = std::move(unique);
    return report;
}

}  // namespace engine
