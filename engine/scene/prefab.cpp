/*
 * Loads prefab files and builds copies from them. LoadAsset checks only the outer shape and keeps
 * the "root" JSON; each Instantiate runs a SceneBuilder over that JSON to the end, places the new
 * root and wakes it. Both World::Instantiate overloads end in the free function without an error
 * list, so problems met while building go to the log.
 */
#include "engine/scene/prefab.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/scene_builder.h"

namespace engine {

Prefab::Prefab(Json root, std::string path, std::string label)
    : root_(std::move(root)), path_(std::move(path)), label_(std::move(label)) {}

std::shared_ptr<Prefab> Prefab::LoadAsset(const AssetSource& source,
                                          std::vector<LoadError>* errors) {
    Json json;
    if (!ReadJsonFile(source.file, source.label, &json, errors)) return nullptr;
    if (!json.is_object() || !json.contains("root") || !json["root"].is_object()) {
        errors->push_back({source.label, "", "", "a prefab file holds {\"root\": {...}}"});
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(json["root"]), source.path, source.label);
}

Object& Instantiate(World& world, const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                    Object* parent, std::vector<LoadError>* errors) {
    std::vector<LoadError> found;
    // The chain starts with this prefab's own path, so BuildInstance refuses an instance of the
    // same prefab nested at any depth inside it.
    SceneBuilder builder(world, world.GetAssets(), prefab.Label(), &found, {prefab.Path()});
    builder.QueueObject(prefab.Root(), parent);
    builder.Finish();
    Object* root = builder.Roots().empty() ? nullptr : builder.Roots().front().object.Get();
    if (!root) {
        // Only a root that is not an object gets here; keep the promise of returning one.
        root = &world.CreateObject("Object", parent);
    } else {
        // Set after the build, so these replace the position and rotation written in the prefab's
        // root, and before ActivateRoots, so the objects wake in their final place.
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
        builder.ActivateRoots();
    }
    if (errors) {
        errors->insert(errors->end(), found.begin(), found.end());
    } else {
        for (const LoadError& e : found) LogError("{}", e.Text());
    }
    return *root;
}

Object& World::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                           Object* parent) {
    return engine::Instantiate(*this, prefab, position, rotation, parent);
}

Object& World::Instantiate(const AssetRef<Prefab>& prefab, glm::vec3 position, glm::quat rotation,
                           Object* parent) {
    const Prefab* loaded = prefab.Get();
    if (!loaded) {
        // The reference has nothing loaded, so its path is tried directly. This handle keeps the
        // prefab alive through the build, which reads its JSON through raw pointers.
        std::shared_ptr<const Prefab> direct;
        if (!prefab.Path().empty()) direct = GetAssets().Load<Prefab>(prefab.Path());
        if (!direct) {
            throw SetupError(prefab.Path().empty()
                                 ? std::string("empty prefab reference")
                                 : fmt::format("prefab \"{}\" is not available", prefab.Path()));
        }
        return engine::Instantiate(*this, *direct, position, rotation, parent);
    }
    return engine::Instantiate(*this, *loaded, position, rotation, parent);
}

}  // namespace engine
