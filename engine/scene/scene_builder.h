// Builds scene objects from the JSON of a scene or prefab file, in slices so a scene can load
// across frames. Objects are created first (names, tags, transforms, components by type name,
// children, prefab instances); the components' fields are filled afterwards, once the whole tree
// exists, so a reference may name any object of the file. An instance's overrides are filled in
// the same pass, after the prefab set its own fields, so the file holding the instance has the
// last word and its references resolve among its own objects. Roots stay inactive until
// ActivateRoots(), which wakes the whole batch together. Every problem is reported as a
// LoadError and the rest of the file still builds.
#pragma once

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflection/reference_resolver.h"
#include "engine/scene/json_file.h"
#include "engine/scene/load_error.h"

namespace engine {

class Assets;
class Prefab;
class World;

class SceneBuilder : public ReferenceResolver {
  public:
    // `label` names the file in messages; `prefabChain` lists the prefabs being instantiated
    // around this build, so a prefab that contains itself is caught.
    SceneBuilder(World& world, Assets& assets, std::string label, std::vector<LoadError>* errors,
                 std::vector<std::string> prefabChain = {});

    // The file's top-level objects (a JSON list) or a single object, built under `parent`
    // (nullptr: world roots). The JSON must outlive the build.
    void QueueObjects(const Json& objects, Object* parent);
    void QueueObject(const Json& object, Object* parent);

    // One unit per object to create and one per component to fill.
    size_t TotalWork() const { return totalWork_; }
    size_t DoneWork() const { return std::min(doneWork_, totalWork_); }
    // Does up to `budget` units; true once everything is built.
    bool Step(size_t budget);
    void Finish() { Step(std::numeric_limits<size_t>::max()); }
    // The queues decide, not the counts: the counts only estimate damaged files.
    bool Done() const { return objects_.empty() && fields_.empty(); }

    struct Root {
        Ref<Object> object;
        bool active;  // as written; the root is held inactive until activation
    };
    const std::vector<Root>& Roots() const { return roots_; }
    // Gives every root its written active flag under one lifecycle suspension: all of them awake
    // and enable before any starts.
    void ActivateRoots();

    // Paths of this file: "Canvas/Play" starts at a root of the file, by its name in the file.
    Object* FindObject(std::string_view path, std::string* error) const override;
    Assets* GetAssets() const override { return &assets_; }

  private:
    struct PendingObject {
        const Json* json;
        Ref<Object> parent;
        bool parentless;  // a root of this file
        std::string parentPath;
    };
    struct PendingFields {
        Ref<Component> component;
        const Json* json;
        std::string path;
        // The fields' prefix in messages for an override ("overrides[0].Holder"). Empty for a
        // component entry, whose json is {"type": ..., fields...} and whose type name prefixes.
        std::string where;
    };

    void CountWork(const Json& object);
    void CountChildren(const Json& children);
    void BuildObject(const PendingObject& pending);
    Object* BuildInstance(const PendingObject& pending, const std::string& path, bool* active,
                          std::string* prefabPath);
    void ReadObjectKeys(const Json& json, Object& object, const std::string& path, bool instance);
    void ApplyOverrides(const Json& json, Object& root, const std::string& path,
                        const std::string& prefabPath);
    void ReadTransform(const Json& json, Object& object, const std::string& path);
    void AddComponents(const Json& list, Object& object, const std::string& path);
    void FillFields(const PendingFields& pending);
    void Error(std::string object, std::string field, std::string message);

    World& world_;
    Assets& assets_;
    std::string label_;
    std::vector<LoadError>* errors_;
    std::vector<std::string> prefabChain_;
    std::vector<std::shared_ptr<const Prefab>> prefabsInUse_;

    std::deque<PendingObject> objects_;
    std::deque<PendingFields> fields_;
    std::vector<Root> roots_;
    // Roots by their name as written; a name may repeat, the first root that has the rest of
    // the path wins.
    std::unordered_map<std::string, std::vector<Ref<Object>>> scope_;
    size_t totalWork_ = 0;
    size_t doneWork_ = 0;
};

}  // namespace engine
