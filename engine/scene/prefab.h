// A template object tree (assets/prefabs/NAME.prefab.json: {"root": OBJECT}). Instantiating
// builds a fresh tree from its data, so the copy's internal references point inside the copy.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/json_file.h"
#include "engine/scene/load_error.h"

namespace engine {

class Object;
class World;

class Prefab {
  public:
    // Asset loader: the file must hold {"root": {...}}. What is inside is checked as it builds.
    static std::shared_ptr<Prefab> LoadAsset(const AssetSource& source,
                                             std::vector<LoadError>* errors);
    // A prefab from data in hand (tests, tools); `path` identifies it in the self-containment
    // check, `label` in messages.
    Prefab(Json root, std::string path, std::string label);

    const Json& Root() const { return root_; }
    const std::string& Path() const { return path_; }
    const std::string& Label() const { return label_; }

  private:
    Json root_;
    std::string path_;
    std::string label_;
};

// Builds a copy at a world position and rotation (under `parent` when given) and wakes it, as
// World::Instantiate does. Problems go to *errors when given, to the log otherwise; whatever is
// valid is still built.
Object& Instantiate(World& world, const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                    Object* parent = nullptr, std::vector<LoadError>* errors = nullptr);

}  // namespace engine
