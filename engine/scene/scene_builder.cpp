/*
 * Turns scene or prefab JSON into live objects through two queues, one of objects to create and
 * one of component fields to fill. Callers queue JSON, run Step until it returns true (or Finish
 * once), then call ActivateRoots. Creating an object puts its children at the front of the object
 * queue and its components at the back of the field queue. A prefab instance is built completely
 * by a nested SceneBuilder that shares the error list, and the outer builder then queues the
 * instance's overrides. Queue entries point into the caller's JSON, so it must not change while
 * work is pending.
 */
#include "engine/scene/scene_builder.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflection/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/instance_overrides.h"
#include "engine/scene/prefab.h"

namespace engine {

using namespace std::string_view_literals;

namespace {

// Views, so matching a key compares lengths before characters.
constexpr std::string_view kObjectKeys[] = {
    "name",       "tag",      "active", "dontDestroyOnLoad", "transform",
    "components", "children", "prefab", "overrides"};

bool IsObjectKey(std::string_view key) {
    for (std::string_view k : kObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

// An empty parent path means the top level and adds no slash: "" and "Canvas" give "Canvas", then
// "Canvas" and "Play" give "Canvas/Play".
std::string ChildPath(const std::string& parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
}

// For the chain {A, B} and last A this gives "A -> B -> A".
std::string ChainText(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& p : chain) text += p + " -> ";
    return text + last;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, Assets& assets, std::string label,
                           std::vector<LoadError>* errors, std::vector<std::string> prefabChain)
    : world_(world),
      assets_(assets),
      label_(std::move(label)),
      errors_(errors),
      prefabChain_(std::move(prefabChain)) {}

// Writes through errors_ without a check, so the list given to the constructor must be non-null
// and outlive the builder.
void SceneBuilder::Error(std::string object, std::string field, std::string message) {
    errors_->push_back({label_, std::move(object), std::move(field), std::move(message)});
}

void SceneBuilder::QueueObjects(const Json& objects, Object* parent) {
    if (!objects.is_array()) {
        Error("", "", fmt::format("\"objects\" must be a list, got {}", JsonKind(objects)));
        return;
    }
    for (const Json& object : objects) QueueObject(object, parent);
}

// Marks the object as a root of this file even when it gets a parent: it is held inactive, listed
// in Roots(), and its path in messages starts at its own name because the parent path is left
// empty.
void SceneBuilder::QueueObject(const Json& object, Object* parent) {
    CountWork(object);
    objects_.push_back({&object, Ref<Object>(parent), true, ""});
}

// Adds up the units Step will spend. An object with two components and one child that has one
// component counts 1 + 2 + 1 + 1 = 5. A value that is not an object still counts one, since
// BuildObject uses a unit to report it.
void SceneBuilder::CountWork(const Json& object) {
    ++totalWork_;
    if (!object.is_object()) return;
    auto children = object.find("children");
    if (children != object.end()) CountChildren(*children);
    if (!object.contains("prefab")) {
        auto components = object.find("components");
        if (components != object.end() && components->is_array()) totalWork_ += components->size();
        return;
    }
    // The prefab's own tree builds inside the instance's unit; its overrides are one unit each.
    auto overrides = object.find("overrides");
    if (overrides == object.end() || !overrides->is_array()) return;
    totalWork_ += overrides->size();
    for (const Json& entry : *overrides) {
        if (!entry.is_object()) continue;
        auto added = entry.find("children");
        if (added != entry.end()) CountChildren(*added);
    }
}

void SceneBuilder::CountChildren(const Json& children) {
    if (!children.is_array()) return;
    for (const Json& child : children) CountWork(child);
}

// Both loops draw on the same budget: with 10 units and 7 childless objects queued, 3 units are
// left for fields. A unit is not a fixed amount of time, as a prefab instance builds its whole
// tree within one.
bool SceneBuilder::Step(size_t budget) {
    size_t done = 0;
    while (done < budget && !objects_.empty()) {
        // Taken off the queue before it is built, because building puts children at the front and
        // a later pop_front would remove one of those instead.
        PendingObject pending = std::move(objects_.front());
        objects_.pop_front();
        BuildObject(pending);
        ++done;
        ++doneWork_;
    }
    // Fields wait for the whole tree, so references can name any object of the file.
    while (done < budget && objects_.empty() && !fields_.empty()) {
        PendingFields pending = std::move(fields_.front());
        fields_.pop_front();
        FillFields(pending);
        ++done;
        ++doneWork_;
    }
    // Skipped entries were counted but never done. An object whose only component has an unknown
    // type counts 2 and does 1, so the count is raised to the total here to let progress reach its
    // end.
    if (objects_.empty() && fields_.empty()) doneWork_ = totalWork_;
    return Done();
}

// Creates one object, holds it back or sets its active flag, then reads its other keys, which may
// queue more work. A wrongly typed name or active flag is reported and the default ("Object",
// true) stands in, so the object is still built. A child whose parent has gone is dropped without
// an error.
void SceneBuilder::BuildObject(const PendingObject& pending) {
    const Json& json = *pending.json;
    Object* parent = pending.parent.Get();
    if (!pending.parent.Get() && !pending.parentless) return;  // the parent was destroyed meanwhile
    if (!json.is_object()) {
        Error(pending.parentPath, "", fmt::format("expected an object, got {}", JsonKind(json)));
        return;
    }
    std::string name = "Object";
    auto nameIt = json.find("name");
    if (nameIt != json.end()) {
        if (nameIt->is_string()) {
            name = nameIt->get<std::string>();
        } else {
            Error(ChildPath(pending.parentPath, "?"), "name",
                  fmt::format("expected a string, got {}", JsonKind(*nameIt)));
        }
    }
    std::string path = ChildPath(pending.parentPath, name);
    bool active = true;
    auto activeIt = json.find("active");
    if (activeIt != json.end()) {
        if (activeIt->is_boolean()) {
            active = activeIt->get<bool>();
        } else {
            Error(path, "active",
                  fmt::format("expected true or false, got {}", JsonKind(*activeIt)));
        }
    }

    Object* object = nullptr;
    bool instance = json.contains("prefab");
    std::string prefabPath;
    if (instance) {
        bool prefabActive = true;
        object = BuildInstance(pending, path, &prefabActive, &prefabPath);
        // BuildInstance gave no object, so the overrides written on this instance are dropped with
        // it.
        if (!object) return;
        if (nameIt != json.end() && nameIt->is_string()) {
            // The nested builder has already filled the prefab's own fields, so references inside
            // the prefab were resolved under its original root name before this rename.
            object->SetName(name);
        } else {
            // Unnamed, the instance keeps the prefab root's name, and paths in this file use it.
            name = object->GetName();
            path = ChildPath(pending.parentPath, name);
        }
        // The nested builder holds its root inactive, so the object itself cannot tell what the
        // prefab wrote; the flag comes back through prefabActive and applies only when the
        // instance writes none.
        if (activeIt == json.end()) active = prefabActive;
    } else {
        object = &world_.CreateObject(name, parent);
    }
    if (pending.parentless) {
        // Roots wait inactive; ActivateRoots gives them their flag all at once.
        object->SetActive(false);
        roots_.push_back({Ref<Object>(object), active});
        // Only roots are registered by name; FindObject reaches everything below by walking down
        // from them.
        scope_[name].push_back(Ref<Object>(object));
    } else {
        // Below an inactive root, so this wakes nothing yet.
        object->SetActive(active);
    }
    ReadObjectKeys(json, *object, path, instance);
    if (instance) ApplyOverrides(json, *object, path, prefabPath);
}

// Returns nullptr when no instance could be built, and sets *active and *prefabPath only on
// success. It never calls ActivateRoots on the nested builder: BuildObject decides the flag of the
// returned root.
Object* SceneBuilder::BuildInstance(const PendingObject& pending, const std::string& path,
                                    bool* active, std::string* prefabPath) {
    const Json& written = (*pending.json)["prefab"];
    if (!written.is_string()) {
        Error(path, "prefab", fmt::format("expected a prefab path, got {}", JsonKind(written)));
        return nullptr;
    }
    std::string prefabName = written.get<std::string>();
    std::vector<LoadError> loadErrors;
    std::shared_ptr<const Prefab> prefab = assets_.Load<Prefab>(prefabName, &loadErrors);
    if (!prefab) {
        std::string why = loadErrors.empty() ? "does not load" : loadErrors.front().Text();
        Error(path, "prefab", fmt::format("prefab \"{}\": {}", prefabName, why));
        return nullptr;
    }
    // Nested builds recurse, so a prefab containing itself would never end. If A holds B and B
    // holds A, the builder for B's tree has the chain {A, B}; loading A there matches the first
    // entry and stops. The loaded prefab's Path() is compared, not the text written in the file.
    for (const std::string& outer : prefabChain_) {
        if (outer == prefab->Path()) {
            Error(path, "prefab",
                  fmt::format("prefab \"{}\" contains itself ({})", prefab->Path(),
                              ChainText(prefabChain_, prefab->Path())));
            return nullptr;
        }
    }
    prefabsInUse_.push_back(prefab);
    std::vector<std::string> chain = prefabChain_;
    chain.push_back(prefab->Path());
    // Problems inside the prefab carry the prefab's label but land in the same list as this
    // file's.
    SceneBuilder nested(world_, assets_, prefab->Label(), errors_, std::move(chain));
    nested.QueueObject(prefab->Root(), pending.parent.Get());
    nested.Finish();
    if (nested.Roots().empty() || !nested.Roots().front().object) return nullptr;
    *active = nested.Roots().front().active;
    *prefabPath = prefab->Path();
    return nested.Roots().front().object.Get();
}

// Runs once the instance's tree is complete, so the overrides can be matched to existing objects
// and components. Field overrides join the back of fields_ and are filled after all objects of
// this file exist; added children become ordinary pending objects below their group's parent.
void SceneBuilder::ApplyOverrides(const Json& json, Object& root, const std::string& path,
                                  const std::string& prefabPath) {
    InstanceOverrides overrides = ReadInstanceOverrides(
        json, root, path, prefabPath,
        [&](std::string field, std::string message) { Error(path, field, message); });
    for (FieldOverride& o : overrides.fields) {
        fields_.push_back({std::move(o.component), o.fields, path, std::move(o.where)});
    }
    // In front of the queue, in the order written, as an object's own children are.
    std::vector<PendingObject> added;
    for (const AddedChildren& group : overrides.children) {
        for (const Json& child : *group.children) {
            added.push_back({&child, group.parent, false, group.parentPath});
        }
    }
    // Inserted as one block, because pushing them to the front one at a time would reverse them.
    objects_.insert(objects_.begin(), added.begin(), added.end());
}

// Unknown or misplaced keys are reported and then ignored, and the remaining keys still apply. For
// an instance, the tag and transform read here replace what the prefab set.
void SceneBuilder::ReadObjectKeys(const Json& json, Object& object, const std::string& path,
                                  bool instance) {
    for (const auto& [key, value] : json.items()) {
        if (!IsObjectKey(key)) {
            Error(path, key,
                  "unknown key (an object has name, tag, active, dontDestroyOnLoad, transform, "
                  "components, children, or prefab with overrides)");
        } else if (instance && key == "components"sv) {
            Error(path, key,
                  "a prefab instance takes no components of its own; set its components' "
                  "fields through \"overrides\"");
        } else if (!instance && key == "overrides"sv) {
            Error(path, key, "only a prefab instance takes overrides");
        }
    }
    auto tag = json.find("tag");
    if (tag != json.end()) {
        if (tag->is_string()) {
            object.SetTag(tag->get<std::string>());
        } else {
            Error(path, "tag", fmt::format("expected a string, got {}", JsonKind(*tag)));
        }
    }
    auto survive = json.find("dontDestroyOnLoad");
    if (survive != json.end()) {
        if (!survive->is_boolean()) {
            Error(path, "dontDestroyOnLoad",
                  fmt::format("expected true or false, got {}", JsonKind(*survive)));
        } else if (survive->get<bool>()) {
            object.DontDestroyOnLoad();
        }
    }
    auto transform = json.find("transform");
    if (transform != json.end()) ReadTransform(*transform, object, path);
    // An instance already has its tree from the prefab; anything it adds comes through
    // ApplyOverrides.
    if (instance) return;
    auto components = json.find("components");
    if (components != json.end()) AddComponents(*components, object, path);
    auto children = json.find("children");
    if (children != json.end()) {
        if (!children->is_array()) {
            Error(path, "children", fmt::format("expected a list, got {}", JsonKind(*children)));
            return;
        }
        // In front of the queue, in order, so the tree is built depth first as written.
        for (auto it = children->rbegin(); it != children->rend(); ++it) {
            // For children [A, B], B is pushed first and A second, so A is built next and A's own
            // children then go ahead of B.
            objects_.push_front({&*it, Ref<Object>(&object), false, path});
        }
    }
}

// A key that is absent leaves its value alone, so an instance that writes only "position" keeps
// the prefab's rotation and scale.
void SceneBuilder::ReadTransform(const Json& json, Object& object, const std::string& path) {
    if (!json.is_object()) {
        Error(path, "transform", fmt::format("expected an object, got {}", JsonKind(json)));
        return;
    }
    Transform& t = object.GetTransform();
    for (const auto& [key, value] : json.items()) {
        FieldError error;
        bool ok = true;
        if (key == "position") {
            ok = FieldTraits<glm::vec3>::FromJson(value, &t.localPosition, this, &error);
        } else if (key == "rotation") {
            ok = FieldTraits<glm::quat>::FromJson(value, &t.localRotation, this, &error);
        } else if (key == "scale") {
            ok = FieldTraits<glm::vec3>::FromJson(value, &t.localScale, this, &error);
        } else {
            ok = false;
            error = {"", "unknown key (a transform has position, rotation, scale)"};
        }
        if (!ok) Error(path, "transform." + key + error.path, error.message);
    }
}

// Adds the components in list order and queues their fields for later. A bad entry is reported and
// skipped without stopping the rest. Messages name the entry by index, such as "components[1]",
// until its type name is known, and by that name afterwards.
void SceneBuilder::AddComponents(const Json& list, Object& object, const std::string& path) {
    if (!list.is_array()) {
        Error(path, "components", fmt::format("expected a list, got {}", JsonKind(list)));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string where = fmt::format("components[{}]", i);
        if (!c.is_object()) {
            Error(path, where, fmt::format("expected an object, got {}", JsonKind(c)));
            continue;
        }
        auto typeName = c.find("type");
        if (typeName == c.end() || !typeName->is_string()) {
            Error(path, where, "a component needs \"type\": its type name");
            continue;
        }
        std::string name = typeName->get<std::string>();
        const TypeInfo* type = Registry::Get().Find(name);
        if (!type) {
            Error(path, name, "unknown component type");
            continue;
        }
        if (type->kind != TypeKind::Component || !type->create) {
            Error(path, name, "not a component type that can be added");
            continue;
        }
        Component* component = object.AddComponentByType(*type);
        if (!component) {
            Error(path, name, "could not be added");
            continue;
        }
        // The empty last member tells FillFields that this is a component entry, whose "type" key
        // is not a field.
        fields_.push_back({Ref<Component>(component), &c, path, {}});
    }
}

// Sets each written field on one component; fields not written keep their values. A component
// destroyed since it was queued is skipped. Messages join the prefix, key and inner path:
// "Button", "onClick" and "[0].method" give "Button.onClick[0].method".
void SceneBuilder::FillFields(const PendingFields& pending) {
    Component* component = pending.component.Get();
    if (!component) return;
    const TypeInfo& type = component->GetType();
    const bool componentEntry = pending.where.empty();
    const std::string& where = componentEntry ? type.name : pending.where;
    for (const auto& [key, value] : pending.json->items()) {
        // In an override, "type" is looked up like any other field name.
        if (componentEntry && key == "type"sv) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            Error(pending.path, where + "." + key, "unknown field");
            continue;
        }
        FieldError error;
        // Passing this builder as the resolver makes references look among the roots of the file
        // that wrote the value, which is why an instance's overrides are filled here and not by
        // the nested builder.
        if (!field->SetJson(static_cast<void*>(component), value, this, &error)) {
            Error(pending.path, where + "." + key + error.path, error.message);
        }
    }
}

void SceneBuilder::ActivateRoots() {
    // Must stay alive for the whole loop, as its scope is what makes the roots wake as one batch.
    LifecycleSuspension batch(world_);
    for (const Root& root : roots_) {
        if (Object* object = root.object.Get()) object->SetActive(root.active);
    }
}

// Splits at the first slash: "Canvas/Play/Icon" looks up the roots named "Canvas" and asks each
// for "Play/Icon". A root that has been destroyed or lacks the rest is passed over for the next of
// the same name. *error is written only when nothing matches, and must not be null.
Object* SceneBuilder::FindObject(std::string_view path, std::string* error) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    auto named = scope_.find(std::string(first));
    if (named != scope_.end()) {
        for (const Ref<Object>& root : named->second) {
            if (!root.Get()) continue;
            if (slash == std::string_view::npos) return root.Get();
            if (Object* found = root->Find(path.substr(slash + 1))) return found;
        }
    }
    *error = fmt::format("no object \"{}\" in this file", path);
    return nullptr;
}

}  // namespace engine
